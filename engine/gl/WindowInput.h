#pragma once
// The window's events as a phone would give them: the mouse with its left button held is finger 0, real
// touch-screen fingers are fingers 1 and up, the keyboard is the keyboard, left and right roll the phone in
// the player's hands (the accelerometer and gyroscope read the tilt), and keys bound to screen points (the
// race's throttle and brake) hold a finger there while down. Window happenings (quit, focus, minimise,
// resize, the pause key) come back to the caller, which turns them into application callbacks.
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gl/TiltHand.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

union SDL_Event;
struct SDL_Window;

namespace engine::gl {

class WindowInput {
public:
    struct Happenings {
        bool quit = false;
        bool resized = false;
        bool pauseKey = false;
        std::optional<bool> focused;
        std::optional<bool> minimised;
    };
    // Where a bound key touches: screen pixels from the bottom left, or none (the control is not there).
    using TouchPoint = std::function<std::optional<glm::vec2>()>;

    static constexpr int MouseFinger = 0;
    static constexpr int FirstKeyFinger = 100;

    explicit WindowInput(SDL_Window* window);

    void Handle(const SDL_Event& event, Happenings& happenings);
    // Writes the device as it stands into `state`, moving the tilt on by `seconds`.
    void Write(InputState& state, float seconds);

    // While `key` is down a finger rests on the point `where` gives (asked again every frame).
    void BindKeyToTouch(KeyCode key, TouchPoint where);
    // An overlay (the debug window) has the mouse: it presses no finger.
    void SetMouseCaptured(bool captured) { mouseCaptured_ = captured; }
    const TiltHand& Tilt() const { return tilt_; }

private:
    glm::vec2 WindowToPixels(float x, float y) const;
    int FingerFor(long long touchId, long long fingerId, bool create);

    struct Binding {
        KeyCode key;
        TouchPoint where;
    };
    struct TouchFinger {
        long long touch = 0;
        long long finger = 0;
        int id = 0;
        glm::vec2 position{0.0f};
    };
    SDL_Window* window_;
    InputState device_;
    TiltHand tilt_;
    std::vector<Binding> bindings_;
    std::vector<TouchFinger> fingers_;
    bool mouseHeld_ = false;
    bool mouseCaptured_ = false;
};

}  // namespace engine::gl
