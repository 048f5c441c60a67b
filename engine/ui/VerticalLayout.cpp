/*
 * Walks the active children in order with a running depth y, writing each one's anchors, pivot,
 * size and position, then fits its own height.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void VerticalLayout::Rebuild() {
    RectTransform& own = RectTransform::Of(GetObject());
    const float width = own.Size().x - paddingLeft - paddingRight;
    float y = paddingTop;
    bool first = true;
    for (Transform* child : GetTransform().Children()) {
        Object& object = child->GetObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect || !object.ActiveSelf()) continue;
        if (!first) y += spacing;
        first = false;
        float height = rect->Size().y;
        if (const Text* text = object.GetComponent<Text>()) height = text->PreferredSize(width).y;
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        // The anchors span the parent's width, so the delta is negative: in a width of 200,
        // paddings 10 and 30 give 160, and the centre shifts by -10 to cover 10..170.
        rect->SetSizeDelta({-(paddingLeft + paddingRight), height});
        rect->SetAnchoredPosition({(paddingLeft - paddingRight) * 0.5f, -y});
        y += height;
    }
    if (fitHeight) own.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, y + paddingBottom);
}

}  // namespace engine
