/*
 * Moves a content element inside a view by drags, leftover speed and scroll bars, by changing its
 * anchored position. The pointer handlers move the content at once; LateUpdate then measures or
 * spends the velocity, syncs the bars and raises onValueChanged if the normalized position differs
 * from the last one recorded. Drags and inertia go through MoveContent, which applies the axis
 * locks and Overshoot, while the normalized setters write the position directly.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ContentInView() const {
    const RectTransform* c = content.Get();
    return c ? c->RectInParent() : Rect{};
}

// With a view from 0 to 100 and content 300 wide starting at -50, 50 of the 200 hidden units lie
// before the view, giving 0.25. The result is not clamped. When nothing is hidden it is 0 or 1,
// which avoids dividing by zero.
float ScrollRect::Normalized(int axis) const {
    const RectTransform* view = View();
    if (!view || !content) return 0.0f;
    const Rect viewRect = view->LocalRect();
    const Rect contentRect = ContentInView();
    const float hidden = RectSize(contentRect)[axis] - RectSize(viewRect)[axis];
    const float offset = RectMin(viewRect)[axis] - RectMin(contentRect)[axis];
    if (hidden <= 0.0f) return offset > 0.0f ? 1.0f : 0.0f;
    return offset / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    const RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    const Rect viewRect = view->LocalRect();
    const Rect contentRect = ContentInView();
    const float hidden = RectSize(contentRect)[axis] - RectSize(viewRect)[axis];
    const float wantedMin = RectMin(viewRect)[axis] - value * hidden;
    glm::vec2 position = c->AnchoredPosition();
    // Only the difference is added, because the anchored position and the rectangle's minimum have
    // different origins but move one to one.
    position[axis] += wantedMin - RectMin(contentRect)[axis];
    c->SetAnchoredPosition(position);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

// Subtracting the result from `position` brings it back into range. For a view from 0 to 100 and
// content 300 high, a bottom at 10 gives 10; a bottom at -220 puts the top at 80 and gives -20.
glm::vec2 ScrollRect::Overshoot(glm::vec2 position) const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (!view || !c || movementType == MovementType::Unrestricted) return glm::vec2(0.0f);
    const Rect viewRect = view->LocalRect();
    Rect rect = ContentInView();
    const glm::vec2 shift = position - c->AnchoredPosition();
    rect.x += shift.x;
    rect.y += shift.y;
    glm::vec2 over(0.0f);
    // Horizontal: the content's left edge between (view right - content width) and the view's left.
    if (rect.width <= viewRect.width) {
        over.x = rect.x - viewRect.x;
    } else if (rect.x > viewRect.x) {
        over.x = rect.x - viewRect.x;
    } else if (RectMax(rect).x < RectMax(viewRect).x) {
        over.x = RectMax(rect).x - RectMax(viewRect).x;
    }
    // Vertical: small content rests at the top.
    if (rect.height <= viewRect.height) {
        over.y = RectMax(rect).y - RectMax(viewRect).y;
    } else if (rect.y > viewRect.y) {
        over.y = rect.y - viewRect.y;
    } else if (RectMax(rect).y < RectMax(viewRect).y) {
        over.y = RectMax(rect).y - RectMax(viewRect).y;
    }
    return over;
}

void ScrollRect::MoveContent(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // This runs after the locks and on both axes, so clamping can still shift a locked axis.
    position -= Overshoot(position);
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
    if (!interactable || !content || !IsActiveAndEnabled()) return;
    dragging_ = true;
    event.dragging = true;
    pointerStart_ = event.position;
    contentStart_ = content->AnchoredPosition();
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(PointerEvent& event) {
    if (!dragging_ || !content) return;
    // Measured from the drag's start, so under clamping a pointer 30 past the limit must come back
    // 30 before the content moves again.
    MoveContent(contentStart_ + (event.position - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEvent& event) {
    dragging_ = false;
    event.dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt > 0.0f) {
        const glm::vec2 position = c->AnchoredPosition();
        if (dragging_ && inertia) {
            const glm::vec2 measured = (position - previousPosition_) / dt;
            // Smooths the measured speed: a dt of 0.02 closes a fifth of the gap, and from 0.1 up
            // the measured value is taken whole.
            velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
        } else if (!dragging_ && velocity_ != glm::vec2(0.0f)) {
            if (inertia) {
                // The power keeps the slowing independent of frame rate: over one second the
                // factors multiply to decelerationRate.
                velocity_ *= std::pow(decelerationRate, dt);
                if (glm::length(velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
            } else {
                velocity_ = glm::vec2(0.0f);
            }
            const glm::vec2 target = position + velocity_ * dt;
            const glm::vec2 over = Overshoot(target);
            // An axis that would pass its limit loses its speed, while the other keeps sliding.
            for (int axis = 0; axis < 2; ++axis)
                if (over[axis] != 0.0f) velocity_[axis] = 0.0f;
            MoveContent(target);
        }
    }
    previousPosition_ = c->AnchoredPosition();
    SyncScrollbars();
    const glm::vec2 normalized = NormalizedPosition();
    if (!normalizedKnown_ || normalized != lastNormalized_) {
        // The first pass only records the position, so the starting state raises no event.
        const bool changed = normalizedKnown_;
        normalizedKnown_ = true;
        lastNormalized_ = normalized;
        if (changed) onValueChanged.Raise(normalized);
    }
}

void ScrollRect::SyncScrollbars() {
    const RectTransform* view = View();
    if (!view) return;
    const Rect viewRect = view->LocalRect();
    const Rect contentRect = ContentInView();
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        // A bar moved by the player since the last frame drives the view; otherwise the view drives the bar.
        if (lastBarValue_[axis] >= 0.0f && bar->Value() != lastBarValue_[axis])
            SetNormalized(axis, bar->Value());
        const float extent = RectSize(contentRect)[axis];
        bar->SetSize(extent > 0.0f ? RectSize(viewRect)[axis] / extent : 1.0f);
        bar->SetValueWithoutNotify(Normalized(axis));
        // Read back because the bar clamps: unrestricted content at 1.3 leaves the bar at 1, and
        // storing 1.3 would look like a player's move next frame.
        lastBarValue_[axis] = bar->Value();
    }
}

}  // namespace engine
