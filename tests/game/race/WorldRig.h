#pragma once
// What the camera, road and bending tests stand on: a fresh engine and in-memory preferences, a race
// controller kept out of the way (its own build and rules off), and the player's car as a tagged box on the
// cars' layer with a camera holder, its drive switched off so that a test sets its speed and place.
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/gl/WorldBend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

class WorldRig : public ::testing::Test {
protected:
    static constexpr float kTopSpeedKmh = 200.0f;

    WorldRig() {
        platform::Prefs::Install(nullptr);
        Global::playModeType = Global::free_mode;
        Global::isStoryMode = false;
        Global::sceneType = Global::suburbs;
        StageController::s_currentStageID = 0;
        engine::gl::WorldBend::Reset();
        // The controller complains about the missing catalogue; these tests place the car themselves.
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        race = &engine::CreateObject("GameController").AddComponent<GameController>();
        engine.Step();
        race->starting = false;
        race->gameReady = true;
    }
    ~WorldRig() override {
        engine::Log::SetSink({});
        engine::gl::WorldBend::Reset();
    }

    // The player's car at `position`, holding `speedKmh` of a 200 km/h top speed.
    PlayerCarControl& MakeCar(glm::vec3 position, float speedKmh) {
        engine.BeginBatch();
        engine::Object& object = engine::CreateObject("Player");
        object.SetTag("Player");
        object.SetLayer(engine::Layers::Cars);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        object.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.5f, 4.0f});
        PlayerCarControl& car = object.AddComponent<PlayerCarControl>();
        Gear gear;
        gear.minVel = 0.0f;
        gear.maxVel = kTopSpeedKmh;
        gear.timeToMax = 1.0f;
        gear.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        car.gears = {gear};
        engine::Object& holder = engine::CreateObject("CameraHolder");
        holder.GetTransform().SetParent(&object.GetTransform(), false);
        holder.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        car.cameraHolder = &holder;
        engine.EndBatch();
        engine.Step();
        car.SetEnabled(false);
        car.currentSpeed = speedKmh;
        car.isMoving = true;
        race->playerObj = &car;
        return car;
    }

    engine::Engine engine;
    GameController* race = nullptr;
};
