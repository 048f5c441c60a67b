#pragma once
// What the ad facade asks of a network module. Load results, closes and rewards are never return values:
// the module reports them through its listener's events, which the relay passes on to the facade.
#include <map>
#include <string>

namespace Zarn::Ads::Internal {

class IAdSetter {
public:
    virtual ~IAdSetter() = default;

    // Called once, on the main thread, after the relay has hooked the module's listener; an empty id leaves
    // that placement without ads.
    virtual void Init(const std::string& appId, const std::string& entryInterstitialAdUnitId,
                      const std::string& ingameInterstitialAdUnitId,
                      const std::map<std::string, std::string>& rewardedVideoAdUnitId,
                      const std::string& bannerAdUnitId) = 0;
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    // Starts loading the main interstitial; no effect while it is loaded or loading.
    virtual void FetchInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    // From now on the in-game interstitial is the main one; there is no way back.
    virtual void SwitchMainInterstitialToIngame() = 0;
    virtual bool IsIngameInterstitialMain() = 0;
    virtual void FetchRewardedVideo(int adSlot) = 0;
    virtual void ShowRewardedVideo(int adSlot) = 0;
    virtual bool IsRewardedVideoLoaded(int adSlot) = 0;
    virtual std::string GetDebugString() = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
    virtual void OnDestroy() = 0;
    // Every frame on the main thread: where callbacks that arrived on other threads are delivered.
    virtual void Update() = 0;
};

}  // namespace Zarn::Ads::Internal
