/*
 * Wraps the SDK's interstitial, rewarded and banner objects behind events raised from a queue
 * owned by the caller. Each wrapper is inert until Create, subscribes to its SDK object under its
 * own address as the key, and removes those subscriptions before it goes. The rewarded wrapper
 * also needs Update on each frame, because it merges two separate SDK callbacks into one close
 * report.
 */
#include "game/ads/networks/AdWrappers.h"

#include "engine/core/Time.h"

namespace Zarn::Ads::Wrappers {

namespace {

using platform::adsdk::admob::AdError;

std::string MessageOf(const AdError* error) {
    // The SDK's load failure can come without an error object, and subscribers still get a text.
    return error ? error->message : "nullmessage";
}

}  // namespace

// Callbacks of the SDK never raise an event themselves: they queue the raise for the main thread, and only
// when someone listens.
template <class Raise>
void InterstitialAdWrapper::Queue(Raise raise) {
    // The raise captures the raw wrapper and runs later, perhaps after the wrapper is gone. The
    // weak handle lapses with the wrapper, and the action then does nothing.
    std::weak_ptr<bool> live = alive;
    pendingActionQueue->Enqueue([live, raise] {
        if (live.lock()) raise();
    });
}

InterstitialAdWrapper::~InterstitialAdWrapper() {
    // The SDK handlers capture `this`, so they must be detached before the members are destroyed.
    Unsubscribe();
}

void InterstitialAdWrapper::Create(const std::string& adUnitId, ActionQueue& queue) {
    // A second Create is ignored, even with another id.
    if (initialized) return;
    id = adUnitId;
    placement = std::make_unique<platform::adsdk::admob::InterstitialAd>(id);
    pendingActionQueue = &queue;
    Subscribe();
    initialized = true;
}

void InterstitialAdWrapper::Subscribe() {
    auto& events = placement->Events();
    const void* key = this;
    events.OnAdLoaded.Subscribe(key, [this] {
        isLoading = false;
        if (AdLoadSuccessEvent.HasSubscribers()) Queue([this] { AdLoadSuccessEvent.Raise(id); });
    });
    events.OnAdFailedToLoad.Subscribe(key, [this](const AdError* error) {
        // Cleared before the test for subscribers, so a failed load can be retried even when
        // nobody listens.
        isLoading = false;
        if (!AdLoadFailEvent.HasSubscribers()) return;
        // The text is copied now, because nothing keeps the error object alive until the queued
        // raise runs.
        const std::string message = MessageOf(error);
        Queue([this, message] { AdLoadFailEvent.Raise(id, message); });
    });
    events.OnAdOpening.Subscribe(key, [this] {
        if (AdWillPlayEvent.HasSubscribers()) Queue([this] { AdWillPlayEvent.Raise(id); });
    });
    events.OnAdClosed.Subscribe(key, [this] {
        if (AdClosedEvent.HasSubscribers()) Queue([this] { AdClosedEvent.Raise(id); });
    });
    events.OnAdFailedToShow.Subscribe(key, [this](const AdError& error) {
        if (!AdShowFailEvent.HasSubscribers()) return;
        const std::string message = error.message;
        Queue([this, message] { AdShowFailEvent.Raise(id, message); });
    });
}

void InterstitialAdWrapper::Unsubscribe() {
    if (!placement) return;
    auto& events = placement->Events();
    const void* key = this;
    events.OnAdLoaded.Unsubscribe(key);
    events.OnAdFailedToLoad.Unsubscribe(key);
    events.OnAdOpening.Unsubscribe(key);
    events.OnAdClosed.Unsubscribe(key);
    events.OnAdFailedToShow.Unsubscribe(key);
}

bool InterstitialAdWrapper::IsLoaded() const {
    return initialized && placement->IsLoaded();
}

void InterstitialAdWrapper::Load() {
    // At most one request is under way, and a loaded ad is kept, so repeated calls are harmless.
    if (!initialized || IsLoaded() || isLoading) return;
    isLoading = true;
    placement->LoadAd();
}

bool InterstitialAdWrapper::TryShow() {
    if (!IsLoaded()) return false;
    placement->Show();
    return true;
}

// Swaps the SDK object for a new one with the same id and queue. Subscribers to the wrapper's own
// events stay attached, and the new placement starts unloaded.
void InterstitialAdWrapper::Recreate() {
    if (!initialized) return;
    Unsubscribe();
    placement->Destroy();
    placement.reset();
    // Create returns at once while this is true, which would leave the wrapper without a
    // placement.
    initialized = false;
    isLoading = false;
    Create(id, *pendingActionQueue);
}

template <class Raise>
void RewardedVideoWrapper::Queue(Raise raise) {
    std::weak_ptr<bool> live = alive;
    pendingActionQueue->Enqueue([live, raise] {
        if (live.lock()) raise();
    });
}

RewardedVideoWrapper::~RewardedVideoWrapper() {
    // Without a Create there is no SDK object and nothing to detach.
    if (!placement) return;
    auto& events = placement->Events();
    const void* key = this;
    events.OnAdLoaded.Unsubscribe(key);
    events.OnAdFailedToLoad.Unsubscribe(key);
    events.OnAdOpening.Unsubscribe(key);
    events.OnAdClosed.Unsubscribe(key);
    events.OnAdFailedToShow.Unsubscribe(key);
    events.OnUserEarnedReward.Unsubscribe(key);
}

void RewardedVideoWrapper::Create(const std::string& adUnitId, ActionQueue& queue) {
    if (initialized) return;
    id = adUnitId;
    placement = std::make_unique<platform::adsdk::admob::RewardedAd>(id);
    pendingActionQueue = &queue;
    auto& events = placement->Events();
    const void* key = this;
    events.OnAdLoaded.Subscribe(key, [this] {
        isLoading = false;
        if (AdLoadSuccessEvent.HasSubscribers()) Queue([this] { AdLoadSuccessEvent.Raise(id); });
    });
    events.OnAdFailedToLoad.Subscribe(key, [this](const AdError* error) {
        isLoading = false;
        if (!AdLoadFailEvent.HasSubscribers()) return;
        const std::string message = MessageOf(error);
        Queue([this, message] { AdLoadFailEvent.Raise(id, message); });
    });
    events.OnAdOpening.Subscribe(key, [this] {
        if (AdWillPlayEvent.HasSubscribers()) Queue([this] { AdWillPlayEvent.Raise(id); });
    });
    // Close and reward only set flags here; Update decides when the pair is complete and raises a
    // single event.
    events.OnAdClosed.Subscribe(key, [this] { receivedClosedEvent = true; });
    events.OnUserEarnedReward.Subscribe(key, [this](const std::string&, double) {
        hasRewarded = true;
        receivedRewardEvent = true;
    });
    events.OnAdFailedToShow.Subscribe(key, [this](const AdError& error) {
        const std::string message = error.message;
        // Queued even without subscribers, unlike the other callbacks, because the action must
        // also end the wait.
        Queue([this, message] {
            // Nothing played: no close will follow.
            waitingForEvents = false;
            AdShowFailEvent.Raise(id, message);
        });
    });
    initialized = true;
}

bool RewardedVideoWrapper::IsLoaded() const {
    return initialized && placement->IsLoaded();
}

void RewardedVideoWrapper::Load() {
    if (!initialized || IsLoaded() || isLoading) return;
    isLoading = true;
    placement->LoadAd();
}

bool RewardedVideoWrapper::TryShow() {
    if (!IsLoaded()) return false;
    // All flags are reset before Show, so a callback that arrives during the call is not wiped
    // out.
    receivedRewardEvent = false;
    receivedClosedEvent = false;
    hasRewarded = false;
    waitingForEvents = true;
    // A negative time means no event has come yet.
    firstEventAt = -1.0;
    placement->Show();
    return true;
}

// Merges close and reward, which may arrive in either order, into one AdClosedEvent. The first one
// starts a clock; the report goes out once both are in, or when SecondsToWaitForEvents has passed.
void RewardedVideoWrapper::Update() {
    if (!waitingForEvents) return;
    const bool reward = receivedRewardEvent;
    const bool closed = receivedClosedEvent;
    if (!reward && !closed) return;
    const double now = engine::Time::RealSinceStartup();
    if (firstEventAt < 0.0) firstEventAt = now;
    // If the close is seen at 10.0 s and the reward at 10.2 s, the report goes out at 10.2 s with
    // true. If no reward comes, it goes out with false once more than the limit has passed since
    // 10.0 s.
    if (now - firstEventAt <= SecondsToWaitForEvents && !(reward && closed)) return;
    // Cleared first, so one show gives at most one report, even when nobody listens.
    waitingForEvents = false;
    if (!AdClosedEvent.HasSubscribers()) return;
    // Copied now, because a new TryShow could reset hasRewarded before the queued raise runs.
    const bool rewarded = hasRewarded;
    Queue([this, rewarded] { AdClosedEvent.Raise(id, rewarded); });
}

std::string RewardedVideoWrapper::GetDebugInfo() const {
    // Zero until the first event of the current show; afterwards it grows until the next TryShow
    // resets the clock.
    const double waited = firstEventAt < 0.0 ? 0.0 : engine::Time::RealSinceStartup() - firstEventAt;
    return "Waited: " + std::to_string(waited) + "/" + std::to_string(SecondsToWaitForEvents);
}

template <class Raise>
void BannerAdWrapper::Queue(Raise raise) {
    std::weak_ptr<bool> live = alive;
    pendingActionQueue->Enqueue([live, raise] {
        if (live.lock()) raise();
    });
}

BannerAdWrapper::~BannerAdWrapper() {
    // The handlers capture `this`, as in the other wrappers, and are detached while the view still
    // exists.
    if (!placement) return;
    const void* key = this;
    placement->Events().OnAdLoaded.Unsubscribe(key);
    placement->Events().OnAdFailedToLoad.Unsubscribe(key);
    placement->Events().OnAdClosed.Unsubscribe(key);
}

void BannerAdWrapper::Create(const std::string& adUnitId, float width, float height, BannerPosition pos,
                             ActionQueue& queue) {
    if (initialized) return;
    id = adUnitId;
    // The position is converted by its number, so both BannerPosition enums must keep matching
    // values.
    placement = std::make_unique<platform::adsdk::admob::BannerView>(
        id, static_cast<int>(width), static_cast<int>(height),
        static_cast<platform::adsdk::admob::BannerPosition>(static_cast<int>(pos)));
    pendingActionQueue = &queue;
    const void* key = this;
    placement->Events().OnAdLoaded.Subscribe(key, [this] {
        isLoading = false;
        // The banner keeps its own loaded flag, which Load tests to avoid a second request.
        isLoaded = true;
        if (LoadSuccessEvent.HasSubscribers()) Queue([this] { LoadSuccessEvent.Raise(id); });
    });
    placement->Events().OnAdFailedToLoad.Subscribe(key, [this](const AdError* error) {
        isLoading = false;
        if (!LoadFailEvent.HasSubscribers()) return;
        const std::string message = MessageOf(error);
        Queue([this, message] { LoadFailEvent.Raise(id, message); });
    });
    placement->Events().OnAdClosed.Subscribe(key, [this] {
        if (ClosedEvent.HasSubscribers()) Queue([this] { ClosedEvent.Raise(id); });
    });
    initialized = true;
}

void BannerAdWrapper::SetVisibility(bool show) {
    // A call before Create is dropped and not remembered, so the banner must be created first.
    if (!initialized) return;
    if (show)
        placement->Show();
    else
        placement->Hide();
    visible = show;
}

void BannerAdWrapper::Load() {
    // A successful load is final, as nothing here clears isLoaded. After a failure both flags are
    // false, and the next call tries again.
    if (!initialized || isLoaded || isLoading) return;
    isLoading = true;
    placement->LoadAd();
}

}  // namespace Zarn::Ads::Wrappers
