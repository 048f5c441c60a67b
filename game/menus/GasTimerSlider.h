#pragma once
// The small panel that shows the fuel refill countdown, sliding down from under the top bar while the tank
// is not full (menu and end-of-race window). It never shows while the kill switch has the fuel system off.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class GasTimerSlider : public engine::Component {
public:
    // The hidden position (local), just above where it shows.
    static constexpr glm::vec3 posOut{45.2f, 337.0f, -16.0f};
    static constexpr glm::vec3 slide{0.0f, -42.4f, 0.0f};

    bool _Visible = false;

    void SlideIn(float seconds);
    // Hides the panel at once; the move back up plays while it is hidden.
    void SlideOut(float seconds);
};
