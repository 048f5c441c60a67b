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

// std::floor on every lane, to the bit: -0 stays -0, and values from 2^23 up (all whole already), infinities
// and NaN come back as they are.
inline Lanes FloorLanes(Lanes x) {
    using WholeLanes = std::int32_t __attribute__((vector_size(16)));
    const LaneMask small = AbsLanes(x) < 8388608.0f;
    // Only the small lanes go through the integers, where they fit.
    const Lanes inRange = small ? x : Lanes{};
    Lanes whole = __builtin_convertvector(__builtin_convertvector(inRange, WholeLanes), Lanes);
    whole -= whole > inRange ? Lanes{1.0f, 1.0f, 1.0f, 1.0f} : Lanes{};
    // A floor of 0 carries the sign of the value it came from (only -0 itself gives -0).
    LaneMask bits;
    std::memcpy(&bits, &whole, sizeof bits);
    LaneMask sign;
    std::memcpy(&sign, &x, sizeof sign);
    bits |= whole == 0.0f ? sign & static_cast<std::int32_t>(0x80000000u) : LaneMask{};
    std::memcpy(&whole, &bits, sizeof whole);
    return small ? whole : x;
}

}  // namespace engine
