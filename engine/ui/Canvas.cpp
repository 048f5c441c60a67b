/*
 * Keeps track of the canvases, lays them out on request and lists them in draw order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/LiveList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"

namespace engine {

Canvas::Canvas() {
    LiveList<Canvas>::Add(this);
}

void Canvas::SetReferenceSize(glm::vec2 size) {
    // SetSizeDelta repositions the child rects at once, but vertical layouts are not rebuilt here.
    RectTransform::Of(GetObject()).SetSizeDelta(size);
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : LiveList<Canvas>::Live()) {
        if (canvas->IsDestroying()) continue;
        Object& root = canvas->GetObject();
        // Anchors are resolved first, because the layouts then work on the elements this places.
        if (auto* rect = root.GetComponent<RectTransform>()) rect->Apply();
        auto layouts = root.GetComponentsInChildren<VerticalLayout>(true);
        // Reversing gives deepest first as long as the list has parents before their children.
        std::reverse(layouts.begin(), layouts.end());
        for (VerticalLayout* layout : layouts)
            if (layout->IsActiveAndEnabled()) layout->Rebuild();
    }
}

std::vector<Canvas*> Canvas::ActiveInDrawOrder() {
    std::vector<Canvas*> active;
    for (Canvas* canvas : LiveList<Canvas>::Live())
        if (!canvas->IsDestroying() && canvas->IsActiveAndEnabled()) active.push_back(canvas);
    // Stable, so orders 1, 0, 0 draw as second, third, first.
    std::stable_sort(active.begin(), active.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return active;
}

}  // namespace engine
