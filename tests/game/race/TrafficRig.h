#pragma once
// What the traffic tests drive: a fresh engine, a road of 4-unit lanes (lane i from z = 6 - 4i down to
// 2 - 4i) under a race controller that never starts, and traffic cars 4 units long and 2 wide.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/TrafficCar.h"
#include "platform/prefs/Prefs.h"

class TrafficRig : public ::testing::Test {
protected:
    TrafficRig() {
        platform::Prefs::Install(nullptr);
        Global::playModeType = Global::free_mode;
        Global::sceneType = Global::suburbs;
        race = &engine::CreateObject("GameController").AddComponent<GameController>();
        // Only its lanes and counters are used: it builds no race.
        race->SetEnabled(false);
        trafficTemplate = engine::MakePrefab("Traffic", [](engine::Object& object) {
            object.SetTag("TrafficCar");
            object.SetLayer(engine::Layers::Cars);
            object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
            auto& box = object.AddComponent<engine::BoxCollider>();
            box.SetCenter({0.0f, 0.75f, 0.0f});
            box.SetSize({2.0f, 1.5f, 4.0f});
            auto& car = object.AddComponent<TrafficCar>();
            car.maxSpeed = 100.0f;
            car.acceleration = 10.0f;
            car.breakPower = 20.0f;
            engine::Object& stop = engine::CreateObject("StopLight");
            stop.GetTransform().SetParent(&object.GetTransform(), false);
            stop.SetActive(false);
            car.stopLight = &stop;
        });
    }
    ~TrafficRig() override { Global::playModeType = Global::one_line; }

    static float Centre(int lane) { return 4.0f - 4.0f * static_cast<float>(lane); }

    // Lanes from the left edge; true marks an oncoming lane.
    void Lanes(const std::vector<bool>& backward) {
        race->tracks.clear();
        for (std::size_t i = 0; i < backward.size(); ++i) {
            GameController::Track track;
            track.backward = backward[i];
            track.leftLine = &Marker(Centre(static_cast<int>(i)) + 2.0f);
            track.rightLine = &Marker(Centre(static_cast<int>(i)) - 2.0f);
            race->tracks.push_back(track);
        }
    }

    // A traffic car driving exactly speedKmh in a lane, its centre at x.
    TrafficCar& Car(int lane, float x, float speedKmh) {
        engine::Object* object = engine::Instantiate(trafficTemplate);
        auto& car = *object->GetComponent<TrafficCar>();
        car.trackIndex = lane;
        car.backward = race->tracks[static_cast<std::size_t>(lane)].backward;
        car.maxSpeed = speedKmh;
        car.currentSpeed = speedKmh;
        object->GetTransform().SetPosition({x, 0.0f, Centre(lane)});
        return car;
    }

    engine::Engine engine;
    GameController* race = nullptr;
    engine::PrefabRef trafficTemplate;

private:
    engine::Object& Marker(float z) {
        engine::Object& marker = engine::CreateObject("LaneLine");
        marker.GetTransform().SetPosition({0.0f, 0.0f, z});
        return marker;
    }
};
