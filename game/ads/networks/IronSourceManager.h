#pragma once
// The network module for the IronSource mediation plugin: one interstitial, rewarded videos that the plugin
// keeps loaded by itself and shows per placement name, and a banner. It hands the age gate's answers to the
// plugin as consent and as metadata for the AdMob network it mediates.
#include <map>
#include <string>

#include "game/ads/networks/IAdSetter.h"

namespace Zarn::Ads::Internal {

class IronSourceManager : public IAdSetter {
public:
    static inline const std::string LogTag = "[IronSourceManager] ";

    ~IronSourceManager() override;

    // All arguments are ignored: the plugin takes its app key from the plugin parameters.
    void Init(const std::string& appId, const std::string& entryInterstitialAdUnitId,
              const std::string& ingameInterstitialAdUnitId,
              const std::map<std::string, std::string>& rewardedVideoAdUnitId,
              const std::string& bannerAdUnitId) override;
    void LoadBanner() override;
    void HideBanner() override {}
    void DestroyBanner() override;
    void FetchInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialLoaded() override;
    void SwitchMainInterstitialToIngame() override { isEntryMain = false; }
    bool IsIngameInterstitialMain() override { return !isEntryMain; }
    // Only refreshes the metadata: the plugin loads rewarded videos by itself.
    void FetchRewardedVideo(int adSlot) override;
    void ShowRewardedVideo(int adSlot) override;
    bool IsRewardedVideoLoaded(int adSlot) override;
    std::string GetDebugString() override { return ""; }
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override {}
    void Update() override;

    static std::string GetAdPlacementFromAdSlot(int adSlot);

private:
    void SetAdMobMetaData();
    bool isEntryMain = true;
};

}  // namespace Zarn::Ads::Internal
