#pragma once
// Four floats worked on lane by lane, for the hot spots of the transform and physics maths. Each lane does
// the same multiplications and additions in the same order as the scalar code it stands for, so the results
// are the same to the bit (IEEE single precision per lane, no fused multiply-add on the targets we build
// for).
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>

namespace engine {

using Lanes = float __attribute__((vector_size(16)));
// A lane-by-lane comparison: all bits set where it holds.
using LaneMask = std::int32_t __attribute__((vector_size(16)));

inline Lanes LoadLanes(const glm::vec4& v) {
    Lanes lanes;
    std::memcpy(&lanes, &v, sizeof lanes);
    return lanes;
}

inline glm::vec4 StoreLanes(Lanes lanes) {
    return {lanes[0], lanes[1], lanes[2], lanes[3]};
}

// std::abs on every lane: the sign bit cleared.
inline Lanes AbsLanes(Lanes lanes) {
    LaneMask bits;
    std::memcpy(&bits, &lanes, sizeof bits);
    bits &= 0x7fffffff;
    std::memcpy(&lanes, &bits, sizeof lanes);
    return lanes;
}

}  // namespace engine
