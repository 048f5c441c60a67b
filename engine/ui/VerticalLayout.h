#pragma once
// Stacks the active child elements of a canvas element from the top down, each as wide as the element
// (less the padding), with a gap between them. A child holding a Text takes the height its text needs at
// that width; others keep their own height. With fitHeight the element grows to hold the stack.
#include "engine/core/Component.h"

namespace engine {

class VerticalLayout : public Component {
public:
    // Set in the scene.
    float spacing = 0.0f;
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    bool fitHeight = true;

    // Lays the children out now (Canvas::ForceUpdateCanvases does it for every layout).
    void Rebuild();
};

}  // namespace engine
