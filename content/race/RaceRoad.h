#pragma once
// The road of a race scene under "Road_<location name>", which follows the player along x: ground, asphalt,
// the lane markers "Line0".."Line4" (Line2 at z = 0 between the oncoming lanes and the player's), the
// barriers "BarrierLeft" and "BarrierRight" and the location's roadside props.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/race/GameController.h"

namespace content {

inline constexpr int kLanesEachWay = 2;
inline constexpr const char* kLocationNames[] = {"suburbs", "desert", "snow", "night_city"};

struct RaceRoad {
    engine::Object* root = nullptr;
    // Leftmost (largest z) first; none is oncoming here, the play mode decides that.
    std::vector<GameController::Track> tracks;
};

// World units between two lane lines at a location.
float LaneWidth(int location);
RaceRoad BuildRaceRoad(int location);

}  // namespace content
