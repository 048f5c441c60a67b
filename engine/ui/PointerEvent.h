#pragma once
// A pointer as a widget's drag handlers see it: where it is (in the widget's canvas units), how far it moved
// since the last event, and whether it still drags. A handler may clear `dragging` to end the drag.
#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool dragging = false;
};

}  // namespace engine
