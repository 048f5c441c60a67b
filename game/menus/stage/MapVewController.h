#pragma once
// The stage map as a scroll view: when it opens it scrolls to the current stage's pin (or to either end for
// the pins listed for that) and, whenever the finger lets go, eases the vertical position back onto a guide
// curve that follows the road of pins. The pan camera (PanStageCamera) is the other way to show the map.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class StageController;

class MapVewController : public engine::Component {
public:
    // Set in the scene: the scroll view, the guide (vertical position by horizontal, both 0..1), the speed of
    // the ease back, the marks of the map's horizontal extent and the pins that scroll to its ends.
    engine::Ref<engine::ScrollRect> _targetScroll;
    engine::AnimationCurve _verticalPosition;
    float _resetingSpeed = 1.0f;
    engine::Ref<engine::RectTransform> _pinsStartPos;
    engine::Ref<engine::RectTransform> _pinsEndPos;
    std::vector<engine::Ref<StageController>> _pinsToIgnoreAndSetTo0;
    std::vector<engine::Ref<StageController>> _pinsToIgnoreAndSetTo1;

    bool resetingVerticalPos = true;
    float resetingTime = 0.0f;

    // The scroll view's drag start and end.
    void OnBeginDrag();
    void OnEndDrag();
    // Keeps the vertical position inside the band the horizontal position allows (the argument is unused).
    void ClampVerticalPos(glm::vec2 scrollPosition);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine PositionView();
};
