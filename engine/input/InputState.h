#pragma once
// The device as it stands: fingers down, keys and mouse buttons held, sensor readings. A backend (the
// window's event pump, or a script) keeps one up to date; at each frame's input phase Input compares it with
// the previous frame to make touches with phases, key and button presses and releases. Pixel positions count
// from the bottom left corner of the screen.
#include <array>
#include <bitset>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

struct InputState {
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
        // The system took the finger away (a call came in): reported as Canceled, then dropped.
        bool canceled = false;
    };
    std::vector<Finger> fingers;

    std::bitset<KeyCodeCount> keys;
    glm::vec2 mousePosition{0.0f};
    // Left, right, middle.
    std::array<bool, 3> mouseButtons{};

    bool hasAccelerometer = false;
    // In units of g; a phone lying flat reads (0, 0, -1).
    glm::vec3 acceleration{0.0f};

    bool hasGyroscope = false;
    glm::quat attitude{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 rotationRate{0.0f};
    glm::vec3 gravity{0.0f};
    glm::vec3 userAcceleration{0.0f};

    // A code outside the table (a backend's unmapped key) reads as released and cannot be held.
    bool Key(KeyCode key) const {
        const auto index = static_cast<std::size_t>(key);
        return index < KeyCodeCount && keys[index];
    }
    void SetKey(KeyCode key, bool held) {
        const auto index = static_cast<std::size_t>(key);
        if (index < KeyCodeCount) keys[index] = held;
    }
    Finger* FindFinger(int id) {
        for (Finger& finger : fingers)
            if (finger.id == id) return &finger;
        return nullptr;
    }
};

}  // namespace engine
