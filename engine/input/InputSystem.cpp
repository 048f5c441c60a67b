/*
 * Turns the raw device state into one frame's input. Step lets the feeders write pending_, copies
 * it to current_, then derives keys, touches, mouse and axes; the mouse comes after the touches
 * because it may be taken from the first of them. Presses and releases are not stored: they come
 * from comparing this frame's keys and buttons with the previous frame's, so a second Step in one
 * frame would lose them.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Stops at the target: from 0.9 toward 1 with a step of 0.3 it gives 1, not 1.2. The step must not
// be negative.
float MoveTowards(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

InputSystem& InputSystem::Get() {
    if (InputSystem* input = Find()) return *input;
    Engine& engine = Engine::Current();
    auto input = std::make_shared<InputSystem>(engine);
    instance_ = input.get();
    engine.AddHook(FramePhase::Input, [input] { input->Step(); });
    return *instance_;
}

InputSystem* InputSystem::Find() {
    // While another engine is current the old pointer does not count, and Get makes a fresh
    // system.
    if (!instance_ || !Engine::HasCurrent() || instance_->engine_ != &Engine::Current()) return nullptr;
    return instance_;
}

InputSystem::InputSystem(const Engine& engine) : engine_(&engine) {
    using K = KeyCode;
    buttons_ = {{"CameraSwitch", {K::C}}, {"Cancel", {K::Escape}}, {"Submit", {K::Return}}};
    axes_ = {{"Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}},
             {"Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}}};
}

InputSystem::~InputSystem() {
    // A later engine's system may already have taken instance_, which must then stay.
    if (instance_ == this) instance_ = nullptr;
}

int InputSystem::AddFeeder(Feeder feeder) {
    const int id = nextFeederId_++;
    feeders_.emplace_back(id, std::make_shared<Feeder>(std::move(feeder)));
    return id;
}

void InputSystem::RemoveFeeder(int id) {
    std::erase_if(feeders_, [id](const auto& f) { return f.first == id; });
}

void InputSystem::Step() {
    // A feeder may remove itself or others while it runs.
    feeding_.assign(feeders_.begin(), feeders_.end());
    // Runs over the copy but checks the live list, so a feeder removed by an earlier one is
    // skipped; one added meanwhile waits for the next frame.
    for (const auto& [id, feed] : feeding_)
        if (std::any_of(feeders_.begin(), feeders_.end(), [id](const auto& f) { return f.first == id; }))
            (*feed)(pending_);
    feeding_.clear();

    current_ = pending_;
    // Must come before the new keys are taken, or KeyDown and KeyUp would compare a frame with
    // itself.
    previousKeys_ = keys_;
    keys_ = current_.keys;
    MakeTouches();
    previousMouse_ = mouse_;
    const bool mouseHeld = std::any_of(current_.mouseButtons.begin(), current_.mouseButtons.end(),
                                       [](bool held) { return held; });
    if (simulateMouseWithTouches && !mouseHeld && !touches_.empty()) {
        const Touch& first = touches_.front();
        mousePosition_ = first.position;
        // On the frame a touch ends the button reads released at the touch's last position, so
        // MouseButtonUp is true there. A frame later, with no touches left, the position goes back
        // to the device's.
        mouse_ = {first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled, false, false};
    } else {
        mousePosition_ = current_.mousePosition;
        mouse_ = current_.mouseButtons;
    }
    UpdateAxes();
}

void InputSystem::MakeTouches() {
    std::vector<Touch>& next = nextTouches_;
    std::vector<int>& continuing = continuingFingers_;
    next.clear();
    continuing.clear();
    // Fingers seen last frame keep their places in the list; new ones join at the end.
    for (const Touch& last : touches_) {
        // Already reported as finished last frame, so it is dropped; if the same id is down again,
        // it joins below as Began.
        if (last.phase == TouchPhase::Ended || last.phase == TouchPhase::Canceled) continue;
        Touch touch = last;
        const InputState::Finger* finger = current_.FindFinger(last.fingerId);
        if (!finger) {
            touch.phase = TouchPhase::Ended;
            touch.deltaPosition = glm::vec2(0.0f);
        } else {
            touch.position = finger->position;
            touch.deltaPosition = finger->position - last.position;
            if (finger->canceled)
                touch.phase = TouchPhase::Canceled;
            else
                touch.phase =
                    touch.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
            continuing.push_back(last.fingerId);
        }
        next.push_back(touch);
    }
    for (const InputState::Finger& finger : current_.fingers) {
        // The continuing list also grows in this loop, so an id listed twice gives one touch. A
        // finger canceled before it was ever seen gives none.
        if (finger.canceled || std::find(continuing.begin(), continuing.end(), finger.id) != continuing.end())
            continue;
        next.push_back({finger.id, finger.position, glm::vec2(0.0f), TouchPhase::Began});
        continuing.push_back(finger.id);
    }
    touches_.swap(next);
}

bool InputSystem::AnyHeld(const std::vector<KeyCode>& keys, const std::bitset<KeyCodeCount>& state) {
    return std::any_of(keys.begin(), keys.end(), [&state](KeyCode key) { return Held(state, key); });
}

void InputSystem::UpdateAxes() {
    const float dt = Time::UnscaledDeltaTime();
    for (NamedAxis& axis : axes_) {
        const float target =
            (AnyHeld(axis.positive, keys_) ? 1.0f : 0.0f) - (AnyHeld(axis.negative, keys_) ? 1.0f : 0.0f);
        axis.raw = target;
        if (target == 0.0f) {
            axis.value = MoveTowards(axis.value, 0.0f, axis.gravity * dt);
        } else {
            // Pressing the other way starts from rest rather than sweeping through it.
            if (axis.value * target < 0.0f) axis.value = 0.0f;
            // At the default 3 per second and a dt of 0.1, a held key takes the value through 0.3,
            // 0.6 and 0.9 to 1.
            axis.value = MoveTowards(axis.value, target, axis.sensitivity * dt);
        }
    }
}

// Both frames are judged by the button's present keys, so a change made by SetButton also applies
// to last frame's state.
bool InputSystem::Button(std::string_view name, bool previousFrame) {
    for (const NamedButton& button : buttons_)
        if (button.name == name) return AnyHeld(button.keys, previousFrame ? previousKeys_ : keys_);
    ReportUnknown("button", name);
    return false;
}

float InputSystem::Axis(std::string_view name, bool raw) {
    for (const NamedAxis& axis : axes_)
        if (axis.name == name) return raw ? axis.raw : axis.value;
    ReportUnknown("axis", name);
    return 0.0f;
}

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) {
    std::string what = std::string(kind) + " '" + std::string(name) + "'";
    // The kind is part of the remembered text, so a button and an axis with the same unknown name
    // are logged separately.
    if (reported_.insert(what).second) Log::Error("Input " + what + " is not set up");
}

void InputSystem::SetButton(std::string name, std::vector<KeyCode> keys) {
    for (NamedButton& button : buttons_)
        if (button.name == name) {
            button.keys = std::move(keys);
            return;
        }
    buttons_.push_back({std::move(name), std::move(keys)});
}

}  // namespace engine
