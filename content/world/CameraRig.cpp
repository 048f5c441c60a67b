#include "content/world/CameraRig.h"

#include <memory>

#include "content/race/RaceLook.h"
#include "content/world/CameraHandover.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/race/PoliceLightsFlaresAnim.h"

namespace content {

namespace {

// The cockpit's crash: the view is thrown forward and sideways and settles back on the road.
engine::AnimationClipRef CrashClip() {
    auto clip = std::make_shared<engine::AnimationClip>("Crash");
    clip->SetCurve("", "euler.x",
                   engine::AnimationCurve({{0.0f, 10.65f, 0.0f, 0.0f},
                                           {0.25f, 28.0f, 0.0f, 0.0f},
                                           {0.7f, 4.0f, 0.0f, 0.0f},
                                           {1.2f, 10.65f, 0.0f, 0.0f}}));
    clip->SetCurve("", "euler.z",
                   engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                           {0.3f, 14.0f, 0.0f, 0.0f},
                                           {0.75f, -6.0f, 0.0f, 0.0f},
                                           {1.2f, 0.0f, 0.0f, 0.0f}}));
    return clip;
}

}  // namespace

CarCamera& BuildCameraRig(engine::Object& camera, engine::Component* follower) {
    engine::Object& flares = Child(camera, "PoliceLightFlares", {0.0f, 0.0f, 0.0f});
    auto red = BlendedMaterial({1.0f, 0.1f, 0.1f, 0.35f});
    auto blue = BlendedMaterial({0.1f, 0.3f, 1.0f, 0.35f});
    AddQuad(flares, "Red", {0.35f, 0.08f}, {-0.42f, 0.3f, 0.9f}, red);
    AddQuad(flares, "Blue", {0.35f, 0.08f}, {0.42f, 0.3f, 0.9f}, blue);
    // The flares pulse red and blue in turn while they show (the daily race's police car).
    auto& pulse = flares.AddComponent<PoliceLightsFlaresAnim>();
    pulse.policeRed = std::move(red);
    pulse.policeBlue = std::move(blue);

    auto& animation = camera.AddComponent<engine::Animation>();
    animation.AddClip(CrashClip());

    CarCamera& rig = camera.AddComponent<CarCamera>();
    rig._Animation = &animation;
    rig._PoliceLights = &flares;
    // Starts low and close behind the car, pitched down 8 degrees; the chase view looks 12 degrees down.
    rig.cameraDeltaStarting = {-6.0f, 2.4f, 8.0f};
    rig.cameraRotationStarting = {12.0f, 90.0f, 0.0f};
    rig.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    rig._TurnRotation = engine::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.0f);
    if (follower) {
        auto& handover = camera.AddComponent<CameraHandover>();
        handover.rig = &rig;
        handover.follower = follower;
    }
    return rig;
}

}  // namespace content
