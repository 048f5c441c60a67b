#pragma once
// Volumes, loads and such fractions in [0, 1]. NaN, which std::clamp passes through, counts as 0: one NaN
// gain would turn every sample of a voice NaN for as long as it plays.
#include <algorithm>
#include <cmath>

namespace engine {

inline float ClampUnit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
