#include "content/race/FollowCamera.h"
#include "content/race/RaceInterface.h"
#include "content/race/RaceLook.h"
#include "content/race/RaceRoad.h"
#include "content/race/RaceWindows.h"
#include "content/race/TrafficCarTemplates.h"
#include "content/scenes/Scenes.h"
#include "content/world/RaceWorld.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/race/EngineSoundController.h"
#include "game/race/GameController.h"
#include "game/race/Logger.h"
#include "game/race/TrafficCamera.h"

namespace content {

namespace {

// Traffic cars on the road at most, until the speed bands of the play mode set it.
constexpr int kTrafficCarLimit = 10;

void BuildRaceCamera(int location) {
    engine::Object& object = engine::CreateObject("RaceCamera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({5.0f, 4.2f, 0.0f});
    object.GetTransform().SetEulerAngles({12.0f, 90.0f, 0.0f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetNearClipPlane(0.3f);
    camera.SetFarClipPlane(1000.0f);
    camera.SetClear(engine::Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor(LookOf(location).sky);
    camera.SetCullingMask(~engine::LayerMask::Of(engine::Layers::UI));
    object.AddComponent<FollowCamera>();
    object.AddComponent<TrafficCamera>();
}

// The start line the car leaves behind in the start roll: it rolls back under the car, then is hidden.
engine::Object& BuildStartLine(int location) {
    engine::Object& start = engine::CreateObject("StartCar");
    const float edge = LaneWidth(location) * static_cast<float>(kLanesEachWay);
    std::vector<BoxPiece> squares;
    const float square = 0.8f;
    int column = 0;
    for (float z = -edge + square * 0.5f; z < edge; z += square, ++column)
        for (int row = 0; row < 2; ++row)
            if ((column + row) % 2 == 0)
                squares.push_back({{square, 0.03f, square}, {square * static_cast<float>(row), 0.0f, z}});
    AddBoxes(start, "Checkers", squares, {0.0f, 0.02f, 0.0f}, FlatMaterial(engine::Color(1.0f)));
    return start;
}

}  // namespace

void BuildRaceScene(int location) {
    RaceRoad road = BuildRaceRoad(location);
    BuildRaceCamera(location);
    engine::CreateObject("EngineSound").AddComponent<EngineSoundController>();
    // The race log; the first one made stays for every later race.
    engine::CreateObject("Logger").AddComponent<Logger>();

    auto& race = engine::CreateObject("GameController").AddComponent<GameController>();
    race.tracks = std::move(road.tracks);
    race.startCar = &BuildStartLine(location);
    // Backwards at first (in units of 20 km/h over half-seconds), the roll ends when it reaches 0.
    race.startCurve = engine::AnimationCurve::EaseInOut(0.0f, -0.6f, 1.0f, 0.05f);
    race.trafficCars = TrafficCarTemplates();
    race.trafficCarLimit = kTrafficCarLimit;

    BuildRaceWindows(BuildRaceInterface(race), race);
    BuildRaceWorld(location, race);
}

}  // namespace content
