#pragma once
// The input of one engine: the device state backends write and, from it at each input phase, the frame's
// touches, key and mouse presses, named buttons and smoothed axes. Created on first use and hooked into the
// engine's input phase; it goes away with the engine. Game code reads it through Input.
#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

class InputSystem {
public:
    using Feeder = std::function<void(InputState&)>;

    static InputSystem& Get();
    // The current engine's input, or null before anything asked for it.
    static InputSystem* Find();

    explicit InputSystem(const Engine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input phase: feeders write the device state, then the frame's input is made from it.
    void Step();

    InputState& Pending() { return pending_; }
    // Feeders run in the order added; ids are unique across engines, so removing a stale id is harmless.
    int AddFeeder(Feeder feeder);
    void RemoveFeeder(int id);

    const InputState& Current() const { return current_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    bool Key(KeyCode key) const { return Held(keys_, key); }
    bool KeyDown(KeyCode key) const { return Held(keys_, key) && !Held(previousKeys_, key); }
    bool KeyUp(KeyCode key) const { return !Held(keys_, key) && Held(previousKeys_, key); }
    glm::vec2 MousePosition() const { return mousePosition_; }
    bool MouseButton(int button) const { return ValidButton(button) && mouse_[Index(button)]; }
    bool MouseButtonDown(int button) const {
        return ValidButton(button) && mouse_[Index(button)] && !previousMouse_[Index(button)];
    }
    bool MouseButtonUp(int button) const {
        return ValidButton(button) && !mouse_[Index(button)] && previousMouse_[Index(button)];
    }

    // Named buttons and axes; a name that is not set up reads as released and 0, with an error logged once.
    bool Button(std::string_view name, bool previousFrame = false);
    bool ButtonDown(std::string_view name) { return Button(name) && !Button(name, true); }
    bool ButtonUp(std::string_view name) { return !Button(name) && Button(name, true); }
    float Axis(std::string_view name, bool raw);
    void SetButton(std::string name, std::vector<KeyCode> keys);

    bool gyroEnabled = false;
    float gyroUpdateIntervalSeconds = 1.0f / 60.0f;
    // A touch also acts as the left mouse button at its position, as on a phone.
    bool simulateMouseWithTouches = true;

private:
    static bool Held(const std::bitset<KeyCodeCount>& keys, KeyCode key) {
        const auto index = static_cast<std::size_t>(key);
        return index < KeyCodeCount && keys[index];
    }
    static bool ValidButton(int button) { return button >= 0 && button < 3; }
    static std::size_t Index(int button) { return static_cast<std::size_t>(button); }
    struct NamedButton {
        std::string name;
        std::vector<KeyCode> keys;
    };
    struct NamedAxis {
        std::string name;
        std::vector<KeyCode> negative;
        std::vector<KeyCode> positive;
        // Units per second toward the pressed direction, and back to rest when released.
        float sensitivity = 3.0f;
        float gravity = 3.0f;
        float value = 0.0f;
        float raw = 0.0f;
    };
    static bool AnyHeld(const std::vector<KeyCode>& keys, const std::bitset<KeyCodeCount>& state);
    void MakeTouches();
    void UpdateAxes();
    void ReportUnknown(std::string_view kind, std::string_view name);

    const Engine* engine_;
    InputState pending_;
    InputState current_;
    // Shared, so that a feeder removed while it runs lives until its call returns.
    std::vector<std::pair<int, std::shared_ptr<Feeder>>> feeders_;
    // The feeders of the frame being fed, kept to spare an allocation a frame.
    std::vector<std::pair<int, std::shared_ptr<Feeder>>> feeding_;
    std::vector<Touch> touches_;
    // MakeTouches' working lists, kept to spare allocations a frame.
    std::vector<Touch> nextTouches_;
    std::vector<int> continuingFingers_;
    std::bitset<KeyCodeCount> keys_;
    std::bitset<KeyCodeCount> previousKeys_;
    std::array<bool, 3> mouse_{};
    std::array<bool, 3> previousMouse_{};
    glm::vec2 mousePosition_{0.0f};
    std::vector<NamedButton> buttons_;
    std::vector<NamedAxis> axes_;
    std::set<std::string, std::less<>> reported_;

    static inline int nextFeederId_ = 1;
    // Owned by the engine's input hook, so it dies with the engine's hooks.
    static inline InputSystem* instance_ = nullptr;
};

}  // namespace engine
