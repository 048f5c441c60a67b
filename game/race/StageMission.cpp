/*
 * Holds a mission's target, reward and capped progress, and formats the target for display.
 */
#include "game/race/StageMission.h"

#include "game/race/CarMath.h"

// Indexed by the MissionType value, so the middle entry must stay for WRONG_WAY, which is 2, to
// find its name.
const std::array<std::string, 3> StageMission::MissionNames = {"Overtake\nMission", "One Wheel\nMission",
                                                               "Wrong Way\nMission"};

namespace {

// A whole number with "," between groups of three digits.
std::string Grouped(int value) {
    // Widened before negating, because the smallest int has no positive counterpart in int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    // Working from the right keeps earlier positions valid: 1234567 becomes 1234,567 and then
    // 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

StageMission::StageMission(MissionType type, int condition, int reward)
    : _Condition(condition), _Reward(reward), _Type(type) {}

StageMission::StageMission(MissionType type, float condition, int reward)
    : StageMission(type, CarMath::RoundToEven(condition), reward) {}

void StageMission::Progress(int value) {
    _Progress = value > _Condition ? _Condition : value;
}

int StageMission::CheckAndGetReward(float value) const {
    return CheckAndGetReward(CarMath::RoundToEven(value));
}

std::string StageMission::ConditionString() const {
    return _Condition <= 0 ? "-" : Grouped(_Condition);
}
