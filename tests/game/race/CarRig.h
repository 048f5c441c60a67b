#pragma once
// What the car's tests drive: a fresh engine and in-memory preferences, a race controller kept out of the
// way (its own per-frame rules off), the player's car built the way a template builds it, traffic cars, and
// a log that keeps the errors.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/StageController.h"
#include "game/race/TrafficCar.h"
#include "platform/prefs/Prefs.h"

class CarRig : public ::testing::Test {
protected:
    static constexpr float kFrame = engine::Engine::DefaultFrameSeconds;

    CarRig() {
        platform::Prefs::Install(nullptr);
        Global::playModeType = Global::free_mode;
        Global::isStoryMode = false;
        Global::sceneType = Global::suburbs;
        StageController::s_currentStageID = 0;
        PlayerCarControl::carID = 0;
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
        race = &engine::CreateObject("GameController").AddComponent<GameController>();
        // The controller starts without a catalogue (and says so); the tests place the car themselves.
        engine.Step();
        race->gameReady = false;
        race->starting = false;
        errors.clear();
    }
    ~CarRig() override { engine::Log::SetSink({}); }

    // A gear over [minKmh, maxKmh] along a straight curve.
    static Gear MakeGear(float minKmh, float maxKmh, float timeToMax = 1.0f, float minRPM = 1000.0f,
                         float maxRPM = 5000.0f) {
        Gear gear;
        gear.minVel = minKmh;
        gear.maxVel = maxKmh;
        gear.timeToMax = timeToMax;
        gear.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        gear.minRPM = minRPM;
        gear.maxRPM = maxRPM;
        return gear;
    }
    // A brake from 10 to 50 km/h per second over a second.
    static BreakController MakeBrake() {
        BreakController brake;
        brake.minVel = 10.0f;
        brake.maxVel = 50.0f;
        brake.timeToMax = 1.0f;
        brake.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        return brake;
    }

    // The player's car as its template makes it: a unit box collider, the gears in place before the car's
    // creation step, steering by buttons (no tilt), automatic throttle. It starts in the next frame.
    PlayerCarControl& MakeCar(std::vector<Gear> gears) {
        engine.BeginBatch();
        engine::Object& object = engine::CreateObject("Player");
        object.SetLayer(engine::Layers::Cars);
        object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        object.AddComponent<engine::BoxCollider>();
        PlayerCarControl& car = object.AddComponent<PlayerCarControl>();
        car.gears = std::move(gears);
        car.brakeController = MakeBrake();
        car.changeGearTime = 0.5f;
        engine.EndBatch();
        car.tiltSteering = false;
        race->playerObj = &car;
        return car;
    }

    // A standing traffic car: a unit box tagged as traffic on the cars' layer.
    TrafficCar& MakeTraffic(glm::vec3 position, bool oncoming = false) {
        engine.BeginBatch();
        engine::Object& object = engine::CreateObject("Traffic");
        object.SetTag("TrafficCar");
        object.SetLayer(engine::Layers::Cars);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>();
        TrafficCar& car = object.AddComponent<TrafficCar>();
        car.backward = oncoming;
        engine.EndBatch();
        return car;
    }

    // One lane between z = left and z = right: the road's barriers.
    void MakeRoad(float left, float right) {
        GameController::Track lane;
        lane.leftLine = &engine::CreateObject("LeftLine");
        lane.leftLine->GetTransform().SetPosition({0.0f, 0.0f, left});
        lane.rightLine = &engine::CreateObject("RightLine");
        lane.rightLine->GetTransform().SetPosition({0.0f, 0.0f, right});
        race->tracks = {lane};
    }

    bool Logged(std::string_view part) const {
        for (const std::string& error : errors)
            if (error.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Engine engine;
    std::vector<std::string> errors;
    GameController* race = nullptr;
};
