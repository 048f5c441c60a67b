#pragma once
// A race scene built for the race controller's tests: the shipped balance tables and car catalogue, four
// lanes 4 units wide with the oncoming boundary at z = 0, a start object with a one-second start roll, a race
// log, a player car template for every catalogue car and one traffic template. Make the preferences (and a
// seed) first; the rig makes its own engine and starts the race controller.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/Logger.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TrafficCar.h"

class RaceRig {
public:
    static constexpr float kLaneWidth = 4.0f;
    static constexpr int kLanes = 4;

    explicit RaceRig(Global::PlayModeType mode) {
        Global::playModeType = mode;
        Global::isStoryMode = false;
        Global::sceneType = Global::suburbs;
        CarCatalogue::Author(engine::CreateObject("CarsData").AddComponent<CarsData>());
        engine::CreateObject("TSVManager").AddComponent<TSVManager>();
        engine::CreateObject("Logger").AddComponent<Logger>();
        engine.Step();
        RegisterTemplates();
        TSVManager::instance->CreateSpawnCarsTable();
        TSVManager::instance->CreateDifficultyData();

        engine::Object& road = engine::CreateObject("Road");
        GameController& controller = road.AddComponent<GameController>();
        for (int lane = 0; lane < kLanes; ++lane) {
            GameController::Track track;
            track.leftLine = &Marker(road, lane);
            track.rightLine = &Marker(road, lane + 1);
            controller.tracks.push_back(track);
        }
        controller.startCar = &engine::CreateObject("StartCar");
        controller.startCurve = engine::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 1.0f);
        // One template for every kind of the spawn list.
        for (std::size_t kind = 0; kind < TSVManager::instance->SpawnCarsList.size(); ++kind)
            controller.trafficCars.push_back(TrafficTemplate());
        controller.trafficCarLimit = 10;
        engine.Step();
        race = &controller;
    }

    PlayerCarControl& Car() const { return *race->playerObj; }

    void Frames(int count) { engine.Run(count); }

    // Steps until the start roll hands over to the race.
    void RollToStart() {
        for (int frame = 0; frame < 600 && race->starting; ++frame)
            engine.Step();
    }

    // Takes the wheel from the car's own drive: it keeps this speed and this z while it stands still in x.
    void Hold(float speedKmh, float z) {
        PlayerCarControl& car = Car();
        car.SetEnabled(false);
        car.currentSpeed = speedKmh;
        glm::vec3 position = car.GetTransform().Position();
        position.z = z;
        car.GetTransform().SetPosition(position);
    }

    // Traffic cars made by the rig's traffic template since the process started.
    static inline int trafficMade = 0;

    engine::Engine engine;
    GameController* race = nullptr;

private:
    // Lane edge markers run from the left edge of the road (z = 8) to its right edge (z = -8).
    static engine::Object& Marker(engine::Object& road, int edge) {
        engine::Object& marker = engine::CreateObject("Line" + std::to_string(edge));
        marker.GetTransform().SetParent(&road.GetTransform(), false);
        marker.GetTransform().SetPosition({0.0f, 0.0f, kLaneWidth * static_cast<float>(kLanes / 2 - edge)});
        return marker;
    }

    // A car on the race's layer: its collider is 4 units long along the car's forward axis.
    static void CarBody(engine::Object& car) {
        car.SetLayer(engine::Layers::Cars);
        car.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.5f, 4.0f});
    }

    static void RegisterTemplates() {
        auto player = [](engine::Object& car) {
            CarBody(car);
            car.SetTag("Player");
            PlayerCarControl& control = car.AddComponent<PlayerCarControl>();
            PlayerCarControl::Gear gear;
            gear.minVel = 40.0f;
            gear.maxVel = 140.0f;
            gear.timeToMax = 2.0f;
            gear.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
            control.gears = {gear};
            control.changeGearTime = 0.3f;
            control.brakeController.minVel = 40.0f;
            control.brakeController.maxVel = 160.0f;
            control.brakeController.timeToMax = 1.0f;
            control.brakeController.curve = gear.curve;
        };
        for (const auto& car : CarsData::instance->cars)
            engine::Resources::RegisterTemplate("Player/" + car->name, engine::MakePrefab(car->name, player));
        engine::Resources::RegisterTemplate("Player/Police", engine::MakePrefab("Police", player));
        engine::Resources::RegisterTemplate("flareNew",
                                            engine::MakePrefab("flareNew", [](engine::Object&) {}));
    }

    static engine::PrefabRef TrafficTemplate() {
        return engine::MakePrefab("Sedan", [](engine::Object& car) {
            CarBody(car);
            car.SetTag("TrafficCar");
            TrafficCar& traffic = car.AddComponent<TrafficCar>();
            traffic.maxSpeed = 80.0f;
            traffic.acceleration = 5.0f;
            traffic.breakPower = 20.0f;
            ++trafficMade;
        });
    }
};
