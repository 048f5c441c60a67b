#pragma once
// One finger on the screen as the game sees it in a frame. Positions are pixels from the bottom left corner.
#include <glm/glm.hpp>

namespace engine {

// Began the frame it lands, Moved or Stationary while it stays, Ended (or Canceled) the frame it leaves;
// the frame after that it is gone.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    // Movement since the previous frame; zero when the finger landed this frame.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Canceled;

    bool MovedThisFrame() const { return phase == TouchPhase::Moved; }
};

}  // namespace engine
