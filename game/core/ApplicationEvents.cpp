#include "game/core/ApplicationEvents.h"

#include "engine/core/Engine.h"

namespace Zarn {

namespace {

// Never destroyed: see the header.
engine::Event<bool>& PausedEvent() {
    static auto* event = new engine::Event<bool>();
    return *event;
}

engine::Event<bool>& FocusedEvent() {
    static auto* event = new engine::Event<bool>();
    return *event;
}

engine::Event<>& QuitEvent() {
    static auto* event = new engine::Event<>();
    return *event;
}

}  // namespace

engine::Event<bool>& ApplicationEvents::ApplicationPaused() {
    EnsureBroadcaster();
    return PausedEvent();
}

engine::Event<bool>& ApplicationEvents::ApplicationFocused() {
    EnsureBroadcaster();
    return FocusedEvent();
}

engine::Event<>& ApplicationEvents::ApplicationQuit() {
    EnsureBroadcaster();
    return QuitEvent();
}

void ApplicationEvents::ResetForTests() {
    Singleton<ApplicationEventBroadcaster>::ResetForTests();
    initialized_ = false;
}

void ApplicationEvents::EnsureBroadcaster() {
    if (initialized_.load() || !engine::Engine::HasCurrent()) return;
    initialized_ = true;
    // The engine has no hidden or unsaved objects; kept across scene changes is what matters here, and the
    // singleton already does that.
    Singleton<ApplicationEventBroadcaster>::Instance();
}

void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationPause(bool paused) {
    PausedEvent().Raise(paused);
}

void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationFocus(bool hasFocus) {
    FocusedEvent().Raise(hasFocus);
}

void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationQuit() {
    QuitEvent().Raise();
}

}  // namespace Zarn
