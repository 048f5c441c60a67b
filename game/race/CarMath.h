#pragma once
// The small interpolation helpers the car's parts share, with the editor's clamping rules: Lerp and
// InverseLerp keep their factor within 0..1, MoveTowards never overshoots.
#include <algorithm>
#include <cmath>

namespace CarMath {

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

inline float Lerp(float from, float to, float factor) {
    return from + (to - from) * Clamp01(factor);
}

// 0 for an empty range.
inline float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Nearest whole number, halves to the even neighbour.
inline int RoundToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace CarMath
