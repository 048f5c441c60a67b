#pragma once
// A scroll view: a content element (a direct child of the viewport) moved inside the viewport by drags, with
// inertia after release that slows by `decelerationRate` per second. Clamped movement keeps the content
// covering the viewport; content smaller than the viewport rests at its top left. Normalized positions run
// 0..1: 0 is the left and the bottom. Drags and inertia run on unscaled time.
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Widget.h"

namespace engine {

class ScrollRect : public Widget {
public:
    enum class MovementType { Unrestricted, Clamped };

    // Set in the scene.
    Ref<RectTransform> content;
    // The scroll view's own rectangle when none is set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    Event<glm::vec2> onValueChanged;

    glm::vec2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    // Pointer handlers, called by the input backend (or a test) in the viewport's units.
    virtual void OnBeginDrag(PointerEvent& event);
    virtual void OnDrag(PointerEvent& event);
    virtual void OnEndDrag(PointerEvent& event);

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    Rect ContentInView() const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    void MoveContent(glm::vec2 position);
    // How far the content at `position` lies outside the allowed range, per axis.
    glm::vec2 Overshoot(glm::vec2 position) const;
    void SyncScrollbars();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    glm::vec2 lastNormalized_{0.0f};
    bool normalizedKnown_ = false;
    float lastBarValue_[2] = {-1.0f, -1.0f};
};

}  // namespace engine
