#pragma once
// The race camera's rig on the scene's main camera: the car camera with its start pose, standing and roll
// curves, the cockpit's "Crash" clip and the daily race's police light flares ("PoliceLightFlares").
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/race/CarCamera.h"

namespace content {

// `follower`, when given, is the camera's stand-in follower, switched off once the rig has its car.
CarCamera& BuildCameraRig(engine::Object& camera, engine::Component* follower = nullptr);

}  // namespace content
