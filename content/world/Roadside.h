#pragma once
// What stands beside a road block at a location: houses, gardens and a windmill in the suburbs; cacti,
// rocks, mesas and pumping oil wells in the desert; pines, cabins and snowbanks in the snow; towers with lit
// windows, pavements and street lamps in the night city. Laid out along the block's local x from
// -length/2 to length/2, leaving the side roads of a crossing free.
#include "engine/core/Object.h"

namespace content {

void BuildRoadside(int location, engine::Object& block, float length, bool crossing, unsigned seed);

}  // namespace content
