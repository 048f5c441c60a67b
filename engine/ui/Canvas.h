#pragma once
// The root of an interface drawn as a flat layer: the elements below it lay out in its rectangle (its
// RectTransform, whose size delta is the canvas's reference size) and draw in hierarchy order, depth first.
// Canvases draw by sorting order, creation order among equals.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    // Set in the scene.
    int sortingOrder = 0;

    Canvas();

    // Sizes the canvas's rectangle (adding one when needed).
    void SetReferenceSize(glm::vec2 size);

    // Runs the layout of every canvas now: positions from anchors, then the vertical layouts below them,
    // deepest first so that a layout sees the final sizes of the elements it stacks.
    static void ForceUpdateCanvases();
    static std::vector<Canvas*> ActiveInDrawOrder();
};

}  // namespace engine
