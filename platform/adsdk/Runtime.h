#pragma once
// What the two SDK simulations share in one engine: their threads, the clock they run on, the page and the
// queue through which the IronSource plugin raises its events on the main thread (as its real plugin does).
// Made on first use; the engine's frame hooks own it, so each engine gets a fresh one.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/adsdk/SdkThread.h"

namespace engine {
class Engine;
}

namespace platform::adsdk {

class Runtime {
public:
    static Runtime& Current();

    SdkThread& MobileAdsThread() { return mobileAds_; }
    SdkThread& IronSourceThread() { return ironSource_; }
    // Runs `event` on the main thread at the start of the next frame. Any thread.
    void PostToMainThread(std::function<void()> event);

    void Install(engine::Engine& engine, const std::shared_ptr<Runtime>& self);

private:
    void BeginFrame();

    SdkThread mobileAds_;
    SdkThread ironSource_;
    std::mutex mainMutex_;
    std::vector<std::function<void()>> mainThread_;
};

}  // namespace platform::adsdk
