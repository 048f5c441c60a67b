#pragma once
// The sky and backdrop of a location, the root object "Sky" that keeps a fixed distance ahead of the camera
// (PlaneMover): bands of haze over the horizon, the sun or the moon and stars, and far hills, dunes,
// mountains or a skyline, over a far ground that meets the road's. It also sets the location's light.
#include "engine/core/Object.h"

namespace content {

// Metres ahead of the camera, inside the race camera's far plane and before its fog.
inline constexpr float kSkyDistance = 520.0f;

engine::Object& BuildSky(int location);

}  // namespace content
