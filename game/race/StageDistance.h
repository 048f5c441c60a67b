#pragma once
// The distance bar of a story race: how far along the stage the car is, with a marker at every time gate.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/race/StatisticBar.h"

class StageDistance : public engine::Component {
public:
    // Set in the scene: the bar that grows, its two ends, the gate marker template and the percent bar.
    engine::Ref<engine::Object> _Progress;
    engine::Ref<engine::Object> _Left;
    engine::Ref<engine::Object> _Right;
    engine::PrefabRef _MidPoint;
    engine::Ref<StatisticBar> _barProgress;

    void SetMidPoints(float stageDistance, const std::vector<float>& gatesDistances);
    // percent: 0..1 of the stage.
    void SetProgress(float percent);
    void Show();
    void Hide();

    const std::vector<engine::Ref<engine::Object>>& MidPoints() const { return midPoints_; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Object>> midPoints_;
};
