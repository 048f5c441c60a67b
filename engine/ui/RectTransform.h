#pragma once
// The layout of a canvas element: a rectangle placed against its parent's rectangle by anchors (fractions of
// the parent), an anchored position, a size delta and a pivot, the way an editor's interface lays out. The
// object's transform follows: every change writes the local x and y (z is kept) of this element and of the
// elements below it. Without a parent rectangle the element is a root and its size is its size delta.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

inline glm::vec2 RectMin(const Rect& r) {
    return {r.x, r.y};
}
inline glm::vec2 RectMax(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}
inline glm::vec2 RectSize(const Rect& r) {
    return {r.width, r.height};
}
inline bool RectContains(const Rect& r, glm::vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's rectangle, added when it has none.
    static RectTransform& Of(Object& object);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 position);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    glm::vec2 Size() const;
    // The rectangle in its own space: the pivot is at (0, 0).
    Rect LocalRect() const;
    // The rectangle in the parent's space (the transform's local position plus the local rectangle).
    Rect RectInParent() const;
    // The parent element's size; zero for a root.
    glm::vec2 ParentSize() const;
    RectTransform* ParentRect() const;

    // Writes the transform's local position from the layout, then does the same for every element below.
    void Apply();

protected:
    void Awake() override { Apply(); }

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 pivot_{0.5f};
};

}  // namespace engine
