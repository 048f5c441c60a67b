#pragma once
// One mission of a story stage: a target count of near misses or of metres driven against the traffic, its
// cash reward and the progress made in the race. A target of 0 or less means the stage has no such mission.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/race/MissionUI.h"

class StageMission {
public:
    // 1 has no member: the one-wheel mission was never filled.
    enum class MissionType : int { OVERTAKE = 0, WRONG_WAY = 2 };

    static const std::array<std::string, 3> MissionNames;

    int _Condition = 0;
    int _Reward = 0;
    int _Progress = 0;
    MissionType _Type = MissionType::OVERTAKE;
    engine::Ref<MissionUI> _UI;

    StageMission() = default;
    StageMission(MissionType type, int condition, int reward);
    // The condition is rounded to the nearest whole number, halves to the even neighbour.
    StageMission(MissionType type, float condition, int reward);

    int Progress() const { return _Progress; }
    // Never above the condition.
    void Progress(int value);
    bool IsFinished(int value) const { return value >= _Condition; }
    int CheckAndGetReward(int value) const { return value < _Condition ? 0 : _Reward; }
    int CheckAndGetReward(float value) const;
    bool IsAvailable() const { return _Condition > 0; }
    const std::string& MissionName() const { return MissionNames[static_cast<std::size_t>(_Type)]; }
    // "-" for a missing mission, else the condition with thousands separators.
    std::string ConditionString() const;
    void RegisterUI(MissionUI& ui) { _UI = &ui; }
};
