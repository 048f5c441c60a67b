/*
 * Slide either sets the pivot directly or starts a tween that feeds MovePivot, with slide_ holding
 * the one that runs.
 */
#include "game/menus/widgets/SlidingPanelByPivot.h"

engine::RectTransform& SlidingPanelByPivot::Panel() {
    if (!panel_) panel_ = &engine::RectTransform::Of(GetObject());
    return *panel_;
}

void SlidingPanelByPivot::MovePivot(glm::vec2 pivot) {
    Panel().SetPivot(pivot);
}

void SlidingPanelByPivot::Slide(bool show, bool instant) {
    const glm::vec2 target = show ? _pivotWhenShown : _pivotWhenHidden;
    // Needed before an instant move too, or the running tween would overwrite the pivot at its
    // next step.
    slide_.Stop();
    if (instant) {
        MovePivot(target);
        return;
    }
    // The tween ends with the object, but this component may go alone.
    engine::Ref<SlidingPanelByPivot> self = this;
    slide_ =
        engine::Tween::Value(GetObject(), Panel().Pivot(), target, _animationTime, [self](glm::vec2 pivot) {
            if (SlidingPanelByPivot* panel = self.Get()) panel->MovePivot(pivot);
        }).SetEase(_easeType);
}
