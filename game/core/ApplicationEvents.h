#pragma once
// Application pause, focus and quit as static events, so that plain classes (not components) hear them. The
// first use of an event brings up the hidden broadcaster object that hears the engine's callbacks; that first
// use must happen on the main thread while an engine runs. Subscribing is safe from any thread, and the
// events outlive every static, so a subscriber may leave in its own destructor at exit.
#include <atomic>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace Zarn {

class ApplicationEvents {
public:
    // Raised with true when the application goes to the background, false when it comes back.
    static engine::Event<bool>& ApplicationPaused();
    static engine::Event<bool>& ApplicationFocused();
    static engine::Event<>& ApplicationQuit();

    class ApplicationEventBroadcaster;

    // A fresh engine needs a fresh broadcaster; subscriptions are kept.
    static void ResetForTests();

private:
    static void EnsureBroadcaster();

    static inline std::atomic<bool> initialized_{false};
};

// Forwards the engine's application callbacks to the static events.
class ApplicationEvents::ApplicationEventBroadcaster
    : public Singleton<ApplicationEvents::ApplicationEventBroadcaster> {
protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
};

}  // namespace Zarn
