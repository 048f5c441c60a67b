/*
 * Facade calls arrive through the IAdSetter overrides, which only update lists, flags and
 * counters, while the Load helpers send reports back through the listener singleton. Nothing is
 * reported on its own, so an ad that is shown stays open until the test sends the close or the
 * failure.
 */
#pragma once
// A network module for facade tests: it records what the facade asks, and the test decides when an ad
// loads, fails or closes, reporting through the AdMob listener as the real module does.
#include <map>
#include <string>
#include <vector>

#include "game/ads/networks/AdMobAdsListener.h"
#include "game/ads/networks/IAdSetter.h"

namespace adstest {

class FakeAdModule : public Zarn::Ads::Internal::IAdSetter {
public:
    // Gives tests access to a module that the facade's side creates and owns.
    static inline FakeAdModule* last = nullptr;

    FakeAdModule() { last = this; }
    ~FakeAdModule() override {
        // A newer module may already have taken the pointer, and destroying an older one must not
        // clear it.
        if (last == this) last = nullptr;
    }

    // "interstitial" or "rewarded N", in the order fetched.
    std::vector<std::string> fetches;
    bool entryMain = true;
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    int interstitialShows = 0;
    int rewardedShows = 0;
    bool initialized = false;

    void Init(const std::string&, const std::string&, const std::string&,
              const std::map<std::string, std::string>&, const std::string&) override {
        initialized = true;
    }
    void LoadBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void FetchInterstitial() override { fetches.push_back("interstitial"); }
    // A show uses up the loaded ad, and without one it counts nothing, so a test must load again
    // before each show.
    void ShowInterstitial() override {
        if (interstitialLoaded) ++interstitialShows;
        interstitialLoaded = false;
    }
    bool IsInterstitialLoaded() override { return interstitialLoaded; }
    void SwitchMainInterstitialToIngame() override { entryMain = false; }
    bool IsIngameInterstitialMain() override { return !entryMain; }
    void FetchRewardedVideo(int adSlot) override { fetches.push_back("rewarded " + std::to_string(adSlot)); }
    void ShowRewardedVideo(int) override {
        if (rewardedLoaded) ++rewardedShows;
        rewardedLoaded = false;
    }
    // One flag answers for all slots; the slot number is ignored.
    bool IsRewardedVideoLoaded(int) override { return rewardedLoaded; }
    std::string GetDebugString() override { return "fake"; }
    void OnApplicationPause(bool) override {}
    void OnDestroy() override {}
    void Update() override {}

    static Zarn::Ads::Internal::AdMobAdsListener& Listener() {
        return *Zarn::Ads::Internal::AdMobAdsListener::Instance();
    }
    void LoadInterstitial() {
        // The flag is set before the report, so a handler that asks at once already finds the ad
        // loaded.
        interstitialLoaded = true;
        Listener().InterstitialLoaded("fs");
    }
    void LoadRewarded() {
        rewardedLoaded = true;
        Listener().RewardedVideoLoaded("video1");
    }
};

}  // namespace adstest
