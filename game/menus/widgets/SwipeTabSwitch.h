#pragma once
// Turns the leaderboard panel's pages by horizontal swipes over its collider: pressed on the collider and
// released anywhere, a movement mainly along x and longer than 5% of the screen width is a swipe; to the left
// it shows the next page, to the right the previous one.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class SwipeTabSwitch : public engine::Component {
public:
    enum class Swipe { None, Next, Previous };

    // Pointer position at the press.
    glm::vec2 _StartPos{0.0f};

    // What a press at `start` and a release at `end` amount to on a screen that wide (pixels).
    static Swipe Classify(glm::vec2 start, glm::vec2 end, float screenWidth);

    void OnMouseDown();
    // The swipe the release completes.
    Swipe OnMouseUp();

protected:
    void Update() override;

private:
    bool pressed_ = false;
};
