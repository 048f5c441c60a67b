/*
 * Samples the gear's curve once into a running maximum, then answers each speed by binary search.
 * The samples are made again only when the gear's speed range or curve keys differ from those
 * kept.
 */
#include "game/race/GearSpeedTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

float PointX(int step) {
    return static_cast<float>(step) * 0.001f;
}

}  // namespace

bool GearSpeedTable::Holds(const Gear& gear) const {
    const std::vector<engine::Keyframe>& keys = gear.curve.Keys();
    // Compared byte by byte, so a NaN limit still matches itself and does not force a rebuild on
    // every call.
    return known_ && std::memcmp(&minVel_, &gear.minVel, sizeof minVel_) == 0 &&
           std::memcmp(&maxVel_, &gear.maxVel, sizeof maxVel_) == 0 && keys.size() == keys_.size() &&
           (keys.empty() ||
            std::memcmp(keys.data(), keys_.data(), keys.size() * sizeof(engine::Keyframe)) == 0);
}

float GearSpeedTable::PointAt(const Gear& gear, float speed) {
    if (!Holds(gear)) {
        known_ = true;
        minVel_ = gear.minVel;
        maxVel_ = gear.maxVel;
        keys_ = gear.curve.Keys();
        reach_.assign(kPoints, std::nanf(""));
        float highest = std::nanf("");
        for (int step = 0; step < kPoints; ++step) {
            const float at = gear.minVel + gear.curve.Evaluate(PointX(step)) * (gear.maxVel - gear.minVel);
            // The running maximum keeps the search valid when the curve dips: speeds 10, 30, 20,
            // 40 are kept as 10, 30, 30, 40, and 25 is found at step 1.
            if (!std::isnan(at)) highest = std::isnan(highest) ? at : std::max(highest, at);
            reach_[static_cast<std::size_t>(step)] = highest;
        }
    }
    // NaN compares false, so a NaN speed is reached nowhere, as when stepping.
    const auto first = std::partition_point(reach_.begin(), reach_.end(),
                                            [speed](float reach) { return !(reach >= speed); });
    if (first == reach_.end()) return 0.0f;
    return PointX(static_cast<int>(first - reach_.begin()));
}
