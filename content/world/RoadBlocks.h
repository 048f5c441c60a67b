#pragma once
// The endless road of a race scene: eight road blocks (two of them crossings) with their asphalt, lane
// lines, the location's barrier look and roadside, each a root object "RoadBlock<n>" with its trigger, and
// the "RoadGenerator" that chains them. Blocks are laid out for lanes 3.78 wide; the generator widens them
// to the location's line width when it starts.
#include "game/race/RoadGenerator.h"

namespace content {

// Half the road's width between the barriers' inner faces, for lanes 3.78 wide.
inline constexpr float kBlockLaneWidth = RoadGenerator::kAuthoredLineWidth;
inline constexpr float kBlockRoadHalfWidth = 2.0f * kBlockLaneWidth + 1.0f;
inline constexpr float kBlockBarrierZ = kBlockRoadHalfWidth + 0.5f;
// Along x, the width of a crossing's side road.
inline constexpr float kCrossingWidth = 14.0f;

RoadGenerator& BuildRoadBlocks(int location);

}  // namespace content
