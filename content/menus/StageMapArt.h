#pragma once
// The stage map's land: a low-poly country crossed from left to right by the road of the story stages,
// through the four locations in stage order (green suburbs, desert, snow, the city at night), with lakes and
// coasts, woods, houses, dunes, mountains and city blocks. Map units are screen pixels at the map camera's
// size; x runs along the road, y up, and the map's lower left corner is the origin.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"

namespace content {

inline constexpr glm::vec2 kStageMapSize{5200.0f, 1500.0f};
// The part of the map one screen shows (the map camera's view at 1280 x 720).
inline constexpr glm::vec2 kStageMapView{1280.0f, 720.0f};

struct StageMapLayout {
    // One per stage, in stage order, along the road.
    std::vector<glm::vec2> pins;
    // The road's centre line, from its first pin to its last.
    std::vector<glm::vec2> road;
    // Index of the first stage of each location after the first (where the land changes).
    std::vector<int> locationStarts;
    // Vertical position (0..1) of the road at each horizontal position (0..1) of a camera whose view is
    // kStageMapView.
    engine::AnimationCurve guide;
};

StageMapLayout LayOutStageMap(int stages, const std::vector<int>& locationOfStage);

// One location's stretch of ground: whole, and light (without the patches of its plain colour, which the
// map camera's clear colour fills in while the view is over the stretch).
struct LandStretch {
    float fromX = 0.0f;
    engine::Object* whole = nullptr;
    engine::Object* light = nullptr;
    glm::vec3 plain{0.0f};
};

// The ground, the road and the decorations as meshes under `map`, all opaque and unlit; the stretches of
// ground from left to right (map-local x).
std::vector<LandStretch> BuildStageMapLand(engine::Object& map, const StageMapLayout& layout);

// The pictures of the map's pins and clouds, by name: "Map/pin", "Map/ring", "Map/star", "Map/starEmpty",
// "Map/lock" and "Map/cloud0" to "Map/cloud2".
void RegisterStageMapImages();

}  // namespace content
