#pragma once
// A stand-in for the IronSource mediation plugin: consent and metadata, start-up with an app key, one
// interstitial, rewarded videos that load by themselves and show per placement name, and a banner. Its
// decisions are made on its own thread; like the real plugin it raises its events on the main thread, at
// the start of a frame.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace platform::adsdk::ironsource {

struct IronSourceError {
    int code = 0;
    std::string description;
};

struct IronSourceEvents {
    static inline engine::Event<> onInterstitialAdReadyEvent;
    static inline engine::Event<const IronSourceError&> onInterstitialAdLoadFailedEvent;
    static inline engine::Event<> onInterstitialAdClosedEvent;
    static inline engine::Event<const IronSourceError&> onInterstitialAdShowFailedEvent;
    static inline engine::Event<bool> onRewardedVideoAvailabilityChangedEvent;
    static inline engine::Event<const IronSourceError&> onRewardedVideoAdShowFailedEvent;
    static inline engine::Event<const std::string&> onRewardedVideoAdRewardedEvent;
    static inline engine::Event<> onRewardedVideoAdClosedEvent;
    static inline engine::Event<> onBannerAdLoadedEvent;
    static inline engine::Event<const IronSourceError&> onBannerAdLoadFailedEvent;
};

class IronSource {
public:
    static IronSource& Agent();

    void setConsent(bool consent);
    void setMetaData(const std::string& key, const std::string& value);
    void validateIntegration();
    void init(const std::string& appKey);
    void loadInterstitial();
    bool isInterstitialReady() const;
    void showInterstitial();
    bool isRewardedVideoAvailable() const;
    void showRewardedVideo(const std::string& placementName);
    void loadBanner(int width, int height, bool bottom);
    void destroyBanner();
    void onApplicationPause(bool paused);

    // What the module told the SDK, for tests.
    std::optional<bool> Consent() const;
    std::optional<std::string> MetaData(const std::string& key) const;
    std::string AppKey() const;
    std::string LastPlacement() const;
    // Forgets everything (a new engine's run).
    void Reset();

private:
    void LoadRewardedVideo();
};

}  // namespace platform::adsdk::ironsource
