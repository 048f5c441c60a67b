/*
 * One running InputState, device_, stands for the phone. Handle changes it event by event, so
 * keys, buttons and the mouse position last until another event alters them. Write then moves the
 * tilt, rebuilds the finger list from the mouse, the touches and the bound keys, and copies the
 * whole state out. Nothing reaches the game between two calls of Write.
 */
#include "engine/gl/WindowInput.h"

#include <algorithm>

#include <SDL.h>

#include "engine/gl/KeyMap.h"

namespace engine::gl {

WindowInput::WindowInput(SDL_Window* window) : window_(window) {
    // What a phone has; GyroControl picks the gyroscope and falls back to the accelerometer.
    device_.hasAccelerometer = true;
    device_.hasGyroscope = true;
    device_.gravity = tilt_.Gravity();
    device_.acceleration = tilt_.Gravity();
}

// Scales window units to drawable pixels, which differ on high-DPI screens, and flips y to count
// from the bottom. With a 1280x720 window and a 2560x1440 drawable, (100, 50) becomes (200, 1340).
// A window with no size keeps a scale of 1 instead of dividing by zero.
glm::vec2 WindowInput::WindowToPixels(float x, float y) const {
    int windowW = 0;
    int windowH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &pixelsW, &pixelsH);
    const float sx = windowW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(windowH) : 1.0f;
    return {x * sx, static_cast<float>(pixelsH) - y * sy};
}

// Finds the number already given to this device and finger pair. An unknown pair gets a new number
// only when `create` is set, else -1.
int WindowInput::FingerFor(long long touchId, long long fingerId, bool create) {
    for (const TouchFinger& f : fingers_)
        if (f.touch == touchId && f.finger == fingerId) return f.id;
    if (!create) return -1;
    // The lowest free number from 1, as a phone numbers fingers.
    int id = 1;
    // With fingers 1 and 3 down, the next one gets 2. Starting at 1 leaves 0 to the mouse.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const TouchFinger& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({touchId, fingerId, id, {}});
    return id;
}

// Happenings add up over a batch of events: the flags stay set once raised, while focus and
// minimise keep the last change, so lost then gained reads as focused.
void WindowInput::Handle(const SDL_Event& event, Happenings& happenings) {
    switch (event.type) {
        case SDL_QUIT:
            happenings.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    happenings.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    happenings.focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    happenings.minimised = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    happenings.minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    happenings.resized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // A held key repeats its down event; skipping repeats makes a held P ask for the pause
            // once.
            if (down && event.key.repeat) break;
            const KeyCode key = FromSdlKey(event.key.keysym.sym);
            device_.SetKey(key, down);
            if (down && key == KeyCode::P) happenings.pauseKey = true;
            break;
        }
        case SDL_MOUSEMOTION:
            device_.mousePosition =
                WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            device_.mousePosition =
                WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            // Other buttons have moved the mouse position by now but press nothing.
            if (button < 0) break;
            // Only the press is held back. A release still goes through, so a drag that began in
            // the game and ends over the overlay lifts its finger.
            if (button == 0 && down && mouseCaptured_) break;
            device_.mouseButtons[static_cast<std::size_t>(button)] = down;
            if (button == 0) mouseHeld_ = down;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id =
                FingerFor(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            // A move or lift of a finger whose press was not recorded is dropped.
            if (id < 0) break;
            int w = 0;
            int h = 0;
            SDL_GL_GetDrawableSize(window_, &w, &h);
            // SDL gives touches as 0 to 1 from the top left: (0.25, 0.25) on a 1920x1080 drawable
            // becomes (480, 810).
            const glm::vec2 position(event.tfinger.x * static_cast<float>(w),
                                     (1.0f - event.tfinger.y) * static_cast<float>(h));
            if (event.type == SDL_FINGERUP) {
                std::erase_if(fingers_, [id](const TouchFinger& f) { return f.id == id; });
            } else {
                for (TouchFinger& f : fingers_)
                    if (f.id == id) f.position = position;
            }
            break;
        }
        default:
            break;
    }
}

// A key has at most one binding: a new one replaces the old, and an empty `where` just removes it.
// Write numbers key fingers by their place in this list, so removing an entry moves the later ones
// down by one.
void WindowInput::BindKeyToTouch(KeyCode key, TouchPoint where) {
    std::erase_if(bindings_, [key](const Binding& b) { return b.key == key; });
    if (where) bindings_.push_back({key, std::move(where)});
}

void WindowInput::Write(InputState& state, float seconds) {
    tilt_.Step(seconds, device_.Key(KeyCode::LeftArrow), device_.Key(KeyCode::RightArrow));
    device_.gravity = tilt_.Gravity();
    device_.acceleration = tilt_.Gravity();
    device_.attitude = tilt_.Attitude();
    // RollRate is taken as degrees per second and turned into radians with the sign reversed: 90
    // gives about -1.57 around z.
    device_.rotationRate = glm::vec3(0.0f, 0.0f, -glm::radians(tilt_.RollRate()));
    device_.userAcceleration = glm::vec3(0.0f);

    // Rebuilt from nothing each time, so a finger that was lifted simply no longer appears.
    device_.fingers.clear();
    if (mouseHeld_) device_.fingers.push_back({MouseFinger, device_.mousePosition, false});
    for (const TouchFinger& f : fingers_)
        device_.fingers.push_back({f.id, f.position, false});
    // The number depends on the binding's place, not on which keys are down: the second binding is
    // finger 101 even when held alone. A point of none leaves the finger out for this frame.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (!device_.Key(bindings_[i].key)) continue;
        if (const auto point = bindings_[i].where())
            device_.fingers.push_back({FirstKeyFinger + static_cast<int>(i), *point, false});
    }
    state = device_;
}

}  // namespace engine::gl
