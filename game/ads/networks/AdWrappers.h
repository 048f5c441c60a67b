#pragma once
// The AdMob module's placements: each holds the SDK's ad object for one ad unit, guards its loads and shows,
// and turns the SDK's callbacks (which come on the SDK's thread) into its own events, raised on the main
// thread through the module's action queue. The rewarded one folds the separate reward and close callbacks
// into one close that says whether the reward was earned.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/core/IBlockingQueue.h"
#include "platform/adsdk/MobileAds.h"

namespace Zarn::Ads {

enum class BannerPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

namespace Wrappers {

using Action = std::function<void()>;
using ActionQueue = Zarn::Networking::IBlockingQueue<Action>;

class InterstitialAdWrapper {
public:
    engine::Event<const std::string&> AdLoadSuccessEvent;
    engine::Event<const std::string&, const std::string&> AdLoadFailEvent;
    engine::Event<const std::string&> AdWillPlayEvent;
    engine::Event<const std::string&> AdClosedEvent;
    // The SDK could not show the loaded ad; without it the game would wait for a close that never comes.
    engine::Event<const std::string&, const std::string&> AdShowFailEvent;

    InterstitialAdWrapper() = default;
    ~InterstitialAdWrapper();
    InterstitialAdWrapper(const InterstitialAdWrapper&) = delete;
    InterstitialAdWrapper& operator=(const InterstitialAdWrapper&) = delete;

    void Create(const std::string& id, ActionQueue& pendingActionQueue);
    bool IsInitialized() const { return initialized; }
    bool IsLoading() const { return initialized && isLoading; }
    bool IsLoaded() const;
    void Load();
    bool TryShow();
    void Recreate();
    const std::string& Id() const { return id; }

private:
    void Subscribe();
    void Unsubscribe();
    template <class Raise>
    void Queue(Raise raise);

    std::unique_ptr<platform::adsdk::admob::InterstitialAd> placement;
    std::string id;
    bool initialized = false;
    std::atomic<bool> isLoading{false};
    ActionQueue* pendingActionQueue = nullptr;
    // Queued callbacks check it, so a placement dropped meanwhile raises nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class RewardedVideoWrapper {
public:
    // How long after the first of the reward and close callbacks the other may still come, in real seconds.
    static constexpr double SecondsToWaitForEvents = 1.0;

    engine::Event<const std::string&> AdLoadSuccessEvent;
    engine::Event<const std::string&, const std::string&> AdLoadFailEvent;
    engine::Event<const std::string&> AdWillPlayEvent;
    engine::Event<const std::string&, bool> AdClosedEvent;
    engine::Event<const std::string&, const std::string&> AdShowFailEvent;

    RewardedVideoWrapper() = default;
    ~RewardedVideoWrapper();
    RewardedVideoWrapper(const RewardedVideoWrapper&) = delete;
    RewardedVideoWrapper& operator=(const RewardedVideoWrapper&) = delete;

    void Create(const std::string& id, ActionQueue& pendingActionQueue);
    bool IsInitialized() const { return initialized; }
    bool IsLoading() const { return initialized && isLoading; }
    bool IsLoaded() const;
    void Load();
    bool TryShow();
    // Per frame on the main thread: sends the close once both callbacks are known or the grace has passed.
    void Update();
    std::string GetDebugInfo() const;
    const std::string& Id() const { return id; }

private:
    template <class Raise>
    void Queue(Raise raise);

    std::unique_ptr<platform::adsdk::admob::RewardedAd> placement;
    std::string id;
    bool initialized = false;
    std::atomic<bool> hasRewarded{false};
    bool waitingForEvents = false;
    double firstEventAt = -1.0;
    std::atomic<bool> receivedRewardEvent{false};
    std::atomic<bool> receivedClosedEvent{false};
    std::atomic<bool> isLoading{false};
    ActionQueue* pendingActionQueue = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class BannerAdWrapper {
public:
    engine::Event<const std::string&> LoadSuccessEvent;
    engine::Event<const std::string&, const std::string&> LoadFailEvent;
    engine::Event<const std::string&> ClosedEvent;

    BannerAdWrapper() = default;
    ~BannerAdWrapper();
    BannerAdWrapper(const BannerAdWrapper&) = delete;
    BannerAdWrapper& operator=(const BannerAdWrapper&) = delete;

    void Create(const std::string& id, float width, float height, BannerPosition pos,
                ActionQueue& pendingActionQueue);
    bool IsInitialized() const { return initialized; }
    bool IsLoading() const { return initialized && isLoading; }
    bool IsLoaded() const { return initialized && isLoaded; }
    bool IsVisible() const { return initialized && visible; }
    void SetVisibility(bool visible);
    void Load();

private:
    template <class Raise>
    void Queue(Raise raise);

    std::unique_ptr<platform::adsdk::admob::BannerView> placement;
    std::string id;
    bool initialized = false;
    std::atomic<bool> isLoading{false};
    std::atomic<bool> isLoaded{false};
    bool visible = true;
    ActionQueue* pendingActionQueue = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Wrappers
}  // namespace Zarn::Ads
