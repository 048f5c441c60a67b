// Traffic generation: one car per run, ahead of the player in a lane that is free at the spawn distance, with
// a period and distance that follow the player's speed and the difficulty curve.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TrafficCar.h"
#include "game/race/TrafficSpawnLane.h"

namespace {

// Closer than this (metres) a car would appear in plain sight.
constexpr float kMinSpawnMetres = 150.0f;
constexpr float kRayHeight = 1.0f;
// World units the free-spot rays look along the lane from the spawn point.
constexpr float kFreeSpotLength = 26.6f;

// The first lane, from `chosen` on and wrapping around, in which nothing of `mask` lies along the lane's
// traffic direction at spawnX on its left edge, centre and right edge; -1 when every lane is taken.
int FindFreeLane(const std::vector<GameController::Track>& tracks, int chosen, float spawnX,
                 engine::LayerMask mask) {
    const int lanes = static_cast<int>(tracks.size());
    for (int i = 0; i < lanes; ++i) {
        const int lane = (chosen + i) % lanes;
        const GameController::Track& track = tracks[static_cast<std::size_t>(lane)];
        const glm::vec3 along(track.backward ? -1.0f : 1.0f, 0.0f, 0.0f);
        bool free = true;
        for (const float z : {track.GetLeft(), track.GetCenter(), track.GetRight()}) {
            if (engine::Physics::Raycast(glm::vec3(spawnX, kRayHeight, z), along, kFreeSpotLength, mask)) {
                free = false;
                break;
            }
        }
        if (free) return lane;
    }
    return -1;
}

}  // namespace

void GameController::GenerateTrafficCars() {
    TSVManager* tables = TSVManager::instance.Get();
    PlayerCarControl* player = playerObj.Get();
    if (!tables || !player) {
        engine::Log::Error("traffic: no balance tables or no player's car; traffic generation stops");
        return;
    }
    const float v = player->currentSpeed;
    const int speed = static_cast<int>(v);
    const int distance = static_cast<int>(std::nearbyint(distanceTravelled));
    const float difficulty = tables->GetDifficulty(distance);
    Invoke("GenerateTrafficCars", difficulty * tables->GetSpawnPeriod(speed));

    if (carCount >= trafficCarLimit || v < tables->PlayerSpeedSpawn()) return;
    const int lanes = static_cast<int>(tracks.size());
    const int chosen = TrafficSpawnLane::Pick(GetPlayerTrack(), lastTrackIndex, lanes);
    if (chosen < 0) return;

    // The pick ages every cool-down; a pick that spawns nothing must leave them as they were.
    const std::vector<TSVManager::SpawningCar> coolDowns = tables->SpawnCarsList;
    const int carID = tables->GetCarIDToSpawn(engine::Random::Range(0.0f, tables->SpawnListTotalChance()));
    if (carID < 0 || carID >= static_cast<int>(trafficCars.size()) ||
        !trafficCars[static_cast<std::size_t>(carID)]) {
        if (carID >= 0) {
            engine::Log::Error("traffic: no traffic template " + std::to_string(carID) +
                               " for the spawn list");
        }
        tables->SpawnCarsList = coolDowns;
        return;
    }

    const float ahead = std::max(
        kMinSpawnMetres, v * tables->GetDifficulty(distance) * tables->GetSpawnDistanceMod(carID, speed));
    const float spawnX = player->GetTransform().Position().x + ahead * Global::meter;
    const int lane = FindFreeLane(tracks, chosen, spawnX, engine::LayerMask::Of(player->GetObject().Layer()));
    if (lane < 0) {
        tables->SpawnCarsList = coolDowns;
        return;
    }

    engine::Object* object = engine::Instantiate(trafficCars[static_cast<std::size_t>(carID)]);
    TrafficCar* car = object ? object->GetComponent<TrafficCar>() : nullptr;
    if (!car) {
        engine::Log::Error("traffic: traffic template " + std::to_string(carID) + " has no TrafficCar");
        if (object) engine::Destroy(object);
        tables->SpawnCarsList = coolDowns;
        return;
    }
    const Track& track = tracks[static_cast<std::size_t>(lane)];
    if (track.backward) car->backward = true;
    if (Global::sceneType == Global::night_city) car->SetNightReflect();
    engine::Transform& transform = object->GetTransform();
    transform.SetPosition({spawnX, transform.Position().y, track.GetCenter()});
    lastTrackIndex = lane;
    car->trackIndex = lane;
    carCount += 1;
}
