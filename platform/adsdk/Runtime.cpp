/*
 * Every frame moves both SDK clocks first, then runs the queued events, then the page, so an event
 * posted by an SDK task during that advance still runs in the same frame.
 */
#include "platform/adsdk/Runtime.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/adsdk/AdPage.h"

namespace platform::adsdk {

Runtime& Runtime::Current() {
    static std::weak_ptr<Runtime> current;
    if (auto live = current.lock()) return *live;
    auto made = std::make_shared<Runtime>();
    current = made;
    AdPage::Reset();
    made->Install(engine::Engine::Current(), made);
    return *made;
}

void Runtime::Install(engine::Engine& engine, const std::shared_ptr<Runtime>& self) {
    engine.AddHook(engine::FramePhase::Input, [self] { self->BeginFrame(); });
}

void Runtime::PostToMainThread(std::function<void()> event) {
    std::lock_guard lock(mainMutex_);
    mainThread_.push_back(std::move(event));
}

void Runtime::BeginFrame() {
    const double now = engine::Time::RealSinceStartup();
    mobileAds_.Advance(now);
    ironSource_.Advance(now);
    // Swapped out under the lock and run without it, so an event may itself call PostToMainThread;
    // what it posts waits for the next frame.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mainMutex_);
        due.swap(mainThread_);
    }
    for (auto& event : due)
        event();
    AdPage::Advance(engine::Time::UnscaledDeltaTime());
}

}  // namespace platform::adsdk
