/*
 * Turns anchors, pivot, anchored position and size delta into a local position and a rectangle.
 * Sizes are computed on demand up the chain of parent rects, while positions are written to the
 * Transform by Apply, which each setter calls and which passes the change down to child rects.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

RectTransform& RectTransform::Of(Object& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    anchorMin_ = anchor;
    Apply();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    anchorMax_ = anchor;
    Apply();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    anchoredPosition_ = position;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    sizeDelta_ = sizeDelta;
    Apply();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    pivot_ = pivot;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const glm::vec2 parent = ParentSize();
    // Solves Size for the size delta: with a parent 800 wide and anchors 0.25 to 0.75, a size of
    // 500 needs a delta of 100. The pivot point stays where it is and the edges move around it.
    sizeDelta_[i] = size - parent[i] * (anchorMax_[i] - anchorMin_[i]);
    Apply();
}

// Looks at the direct parent only; without a rect there, the parent size counts as zero.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::Size() const {
    return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    // The origin is the pivot, so a 200 by 100 element with a centred pivot starts at (-100, -50).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::RectInParent() const {
    Rect rect = LocalRect();
    const glm::vec3 position = GetTransform().LocalPosition();
    rect.x += position.x;
    rect.y += position.y;
    return rect;
}

void RectTransform::Apply() {
    glm::vec2 reference = anchoredPosition_;
    if (const RectTransform* parent = ParentRect()) {
        const Rect area = parent->LocalRect();
        const glm::vec2 lo = RectMin(area) + anchorMin_ * RectSize(area);
        const glm::vec2 hi = RectMin(area) + anchorMax_ * RectSize(area);
        // The pivot picks a point between the anchors. In a centred parent 800 wide, anchors 0 to
        // 0.5 span -400 to 0, and a pivot of 0.5 gives -200 plus the anchored position.
        reference += lo + (hi - lo) * pivot_;
    }
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    if (local.x != reference.x || local.y != reference.y)
        transform.SetLocalPosition({reference.x, reference.y, local.z});
    // Runs even if this position did not change, because a new size or pivot still moves the
    // children. A child without a rect ends the descent on its branch.
    for (Transform* child : transform.Children())
        if (auto* rect = child->GetObject().GetComponent<RectTransform>()) rect->Apply();
}

}  // namespace engine
