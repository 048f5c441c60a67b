/*
 * Scrolls the map to a pin when enabled and eases its vertical position onto the guide curve after
 * a drag. OnBeginDrag and OnEndDrag switch the ease off and on, and Update carries it out.
 * ClampVerticalPos is a separate limit that uses the fixed bands instead of the curve.
 */
#include "game/menus/stage/MapVewController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/race/StageController.h"

namespace {

bool Listed(const std::vector<engine::Ref<StageController>>& pins, const StageController* pin) {
    return std::any_of(pins.begin(), pins.end(), [pin](const auto& listed) { return listed.Get() == pin; });
}

// Bands in order: the first whose bound lies above the horizontal position applies.
struct Band {
    // Bounds must ascend, and the infinite last one makes sure that a position past 0.9 still
    // finds a band.
    float below;
    float low;
    float high;
};

// The vertical range by horizontal position: the map's road climbs, so does the part of it worth seeing.
constexpr Band kBands[] = {
    {0.2f, 0.0f, 0.7f}, {0.4f, 0.0f, 0.8f}, {0.6f, 0.0f, 0.9f}, {0.9f, 0.1f, 1.0f}, {INFINITY, 0.3f, 1.0f},
};

}  // namespace

void MapVewController::OnEnable() {
    StartRoutine(PositionView(), "PositionView");
}

engine::Routine MapVewController::PositionView() {
    engine::ScrollRect* scroll = _targetScroll.Get();
    if (scroll && _pinsStartPos && _pinsEndPos) {
        const float start = _pinsStartPos->GetTransform().Position().x;
        const float end = _pinsEndPos->GetTransform().Position().x;
        // Without a matching pin the view goes to the start mark.
        float x = start;
        for (StageController* pin : engine::FindObjectsOfType<StageController>()) {
            if (Listed(_pinsToIgnoreAndSetTo0, pin)) {
                x = start;
                break;
            }
            if (Listed(_pinsToIgnoreAndSetTo1, pin)) {
                // With marks at 0 and 1000 this gives a horizontal position of 0.999.
                x = end - 1.0f;
                break;
            }
            if (pin->StageID() == StageController::s_currentStageID) {
                x = pin->GetTransform().Position().x;
                break;
            }
        }
        const float extent = std::abs(end - start);
        // With marks at 100 and 1100, a pin at 350 gives 0.25. Marks at the same x give 0 instead
        // of a division by zero.
        const float horizontal = extent > 0.0f ? std::abs(x - start) / extent : 0.0f;
        scroll->SetHorizontalNormalizedPosition(horizontal);
        scroll->SetVerticalNormalizedPosition(_verticalPosition.Evaluate(horizontal));
    }
    // The position is already set by now and nothing follows the wait; the co_await is what makes
    // this function a coroutine.
    engine::WaitSeconds settle{0.1f};
    co_await settle;
}

void MapVewController::OnBeginDrag() {
    resetingVerticalPos = false;
}

void MapVewController::OnEndDrag() {
    resetingVerticalPos = true;
    resetingTime = 0.0f;
}

void MapVewController::Update() {
    engine::ScrollRect* scroll = _targetScroll.Get();
    if (!resetingVerticalPos || !scroll) return;
    resetingTime += engine::Time::DeltaTime() * _resetingSpeed;
    const float vertical = scroll->VerticalNormalizedPosition();
    const float guide = _verticalPosition.Evaluate(scroll->HorizontalNormalizedPosition());
    // Each step starts from the current position with a growing share, so the ease speeds up. From
    // 0.8 towards a guide of 0.5, a time of 0.5 gives 0.65.
    scroll->SetVerticalNormalizedPosition(vertical + (guide - vertical) * std::min(resetingTime, 1.0f));
    // Past 1 the full share was applied just above, so the view is already on the guide.
    if (resetingTime > 1.0f) resetingVerticalPos = false;
}

void MapVewController::ClampVerticalPos(glm::vec2 /*scrollPosition*/) {
    engine::ScrollRect* scroll = _targetScroll.Get();
    if (!scroll) return;
    const float horizontal = scroll->HorizontalNormalizedPosition();
    // A horizontal position of 0.5 skips the first two bands and is held between 0 and 0.9 by the
    // third.
    for (const Band& band : kBands)
        if (horizontal < band.below) {
            scroll->SetVerticalNormalizedPosition(
                std::clamp(scroll->VerticalNormalizedPosition(), band.low, band.high));
            return;
        }
}
