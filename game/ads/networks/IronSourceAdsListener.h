#pragma once
// The IronSource module's listener: subscribes to the plugin's events and raises the listener events the
// relay hooks by name. The plugin reports a rewarded video's reward and its close separately and in either
// order; they are folded into reward-then-close, as the AdMob module does, so that a window that pays for
// its own video has cleared nothing before the reward arrives.
#include <string>

#include "game/ads/networks/ListenerEvents.h"
#include "platform/adsdk/IronSource.h"

namespace Zarn::Ads::Internal {

class IronSourceAdsListener : public ListenerEvents<IronSourceAdsListener> {
public:
    static inline const std::string LogTag = "[IronSourceAdsListener] ";
    // How long after a rewarded video's first callback its other one may still come, in real seconds.
    static constexpr double SecondsToWaitForEvents = 1.0;

    static void ListenForEvents();
    static void StopListening();
    // Per frame on the main thread: sends a folded close once both callbacks came or the grace passed.
    static void Update();

    static void InterstitialAdReadyEvent();
    static void InterstitialAdLoadFailedEvent(const platform::adsdk::ironsource::IronSourceError& error);
    static void InterstitialAdClosedEvent();
    static void InterstitialAdShowFailedEvent(const platform::adsdk::ironsource::IronSourceError& error);
    static void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    static void RewardedVideoAdShowFailedEvent(const platform::adsdk::ironsource::IronSourceError& error);
    static void RewardedVideoAdRewardedEvent(const std::string& placement);
    static void RewardedVideoAdClosedEvent();
    static void BannerAdLoadedEvent();
    static void BannerAdLoadFailedEvent(const platform::adsdk::ironsource::IronSourceError& error);

private:
    static void MarkFirstEvent();
    static inline bool rewarded = false;
    static inline bool closed = false;
    static inline double firstEventAt = -1.0;
};

}  // namespace Zarn::Ads::Internal
