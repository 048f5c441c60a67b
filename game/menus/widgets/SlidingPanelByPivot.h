#pragma once
// A panel that slides in and out by moving its rectangle's pivot between two values, at once or over time
// with an ease.
#include <glm/glm.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class SlidingPanelByPivot : public engine::Component {
public:
    // Set in the scene.
    glm::vec2 _pivotWhenShown{0.5f};
    glm::vec2 _pivotWhenHidden{0.5f};
    float _animationTime = 1.0f;  // seconds
    engine::Ease _easeType = engine::Ease::Linear;
    bool _shownAtStart = false;

    // A new slide replaces one still running.
    void Slide(bool show, bool instant);
    void MovePivot(glm::vec2 pivot);

protected:
    void Start() override { Slide(_shownAtStart, true); }

private:
    engine::RectTransform& Panel();

    engine::Ref<engine::RectTransform> panel_;
    engine::TweenHandle slide_;
};
