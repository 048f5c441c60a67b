/*
 * Draws stage progress as a stretched bar with gate markers. Awake registers the bar in story mode
 * and hides it; the stage then calls SetMidPoints and Show at the start and SetProgress during the
 * race.
 */
#include "game/race/StageDistance.h"

#include "engine/core/Engine.h"
#include "game/frame/Global.h"
#include "game/race/StageController.h"

void StageDistance::Awake() {
    if (!Global::isStoryMode) return;
    StageController::RegisterDistanceController(*this);
    Hide();
}

void StageDistance::SetMidPoints(float stageDistance, const std::vector<float>& gatesDistances) {
    for (const auto& point : midPoints_)
        if (point) engine::Destroy(point.Get());
    midPoints_.clear();
    // Also keeps the division below away from zero; the old markers are already gone by then.
    if (!_Left || !_Right || !_MidPoint || stageDistance <= 0.0f) return;
    const float width = _Right->GetTransform().Position().x - _Left->GetTransform().Position().x;
    for (const float gate : gatesDistances) {
        engine::Object* point = engine::Instantiate(_MidPoint);
        if (!point) continue;
        point->GetTransform().SetParent(&GetTransform(), false);
        // The gate's share of the stage is its share of the width: with a width of 8, a gate at
        // 1000 m of 4000 m sits at x = 2.
        point->GetTransform().SetLocalPosition({width * gate / stageDistance, 0.0f, -3.0f});
        point->GetTransform().SetLocalScale(glm::vec3(0.5f));
        midPoints_.emplace_back(point);
    }
}

void StageDistance::SetProgress(float percent) {
    if (_Progress) {
        _Progress->GetTransform().SetLocalScale({percent, 1.0f, 1.0f});
    }
    if (StatisticBar* bar = _barProgress.Get()) bar->SetValue(percent);
}

void StageDistance::Show() {
    GetObject().SetActive(true);
}

void StageDistance::Hide() {
    GetObject().SetActive(false);
}
