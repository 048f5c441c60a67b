#pragma once
// The light of the world the window renderer draws: a sun (direction it shines along, colour) over an
// ambient term, and at night a dim sun with headlights: a cone along the forward of the `headlights`
// object, or, when none is set, from the drawing camera along its view.
// Plain values, settable headless.
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::gl {

struct Lighting {
    static inline glm::vec3 sunDirection{0.35f, -0.8f, 0.45f};
    static inline glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    static inline glm::vec3 ambient{0.42f, 0.45f, 0.5f};
    static inline bool night = false;
    // The headlights sit on this object and shine along its forward.
    static inline Ref<Object> headlights;
    static inline float headlightRangeMetres = 70.0f;
    static inline float headlightHalfAngleDegrees = 28.0f;

    static void Reset() {
        sunDirection = {0.35f, -0.8f, 0.45f};
        sunColor = {1.0f, 0.97f, 0.9f};
        ambient = {0.42f, 0.45f, 0.5f};
        night = false;
        headlights = nullptr;
        headlightRangeMetres = 70.0f;
        headlightHalfAngleDegrees = 28.0f;
    }
};

}  // namespace engine::gl
