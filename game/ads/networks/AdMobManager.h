#pragma once
// The network module for the AdMob SDK: applies the age gate and the content ceiling to the SDK's request
// settings, starts the SDK, owns the placements (entry and in-game interstitials, one per rewarded ad unit,
// the banner) and the queue through which every SDK callback reaches the main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/networks/AdWrappers.h"
#include "game/ads/networks/IAdSetter.h"
#include "game/core/BlockingQueue.h"

namespace Zarn::Ads::Internal {

class AdMobManager : public IAdSetter {
public:
    AdMobManager();
    ~AdMobManager() override;

    void Init(const std::string& appId, const std::string& entryInterstitialAdUnitId,
              const std::string& ingameInterstitialAdUnitId,
              const std::map<std::string, std::string>& rewardedVideoAdUnitId,
              const std::string& bannerAdUnitId) override;
    void LoadBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void FetchInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialLoaded() override;
    void SwitchMainInterstitialToIngame() override { isEntryMain = false; }
    bool IsIngameInterstitialMain() override { return !isEntryMain; }
    void FetchRewardedVideo(int adSlot) override;
    void ShowRewardedVideo(int adSlot) override;
    bool IsRewardedVideoLoaded(int adSlot) override;
    std::string GetDebugString() override;
    void OnApplicationPause(bool) override {}
    void OnDestroy() override {}
    // Runs the callbacks queued since the last frame, then lets the rewarded placements fold their closes.
    void Update() override;

    void ForceCacheInterstitial();
    bool IsEntryInterstitialCached() const { return entryInterstitial->IsLoaded(); }
    bool IsGameInterstitialCached() const { return ingameInterstitial->IsLoaded(); }
    bool TryShowRewardedVideo(int adSlot);
    std::string GetTag() const { return "[AdMobManager] "; }

private:
    Wrappers::InterstitialAdWrapper& Main() { return isEntryMain ? *entryInterstitial : *ingameInterstitial; }
    Wrappers::RewardedVideoWrapper* Rewarded(int adSlot);
    void MakeInterstitial(std::unique_ptr<Wrappers::InterstitialAdWrapper>& slot, const std::string& id);
    std::unique_ptr<Wrappers::RewardedVideoWrapper> MakeRewarded(const std::string& id);
    void InterstitialClosed(const std::string& id);
    void RewardedVideoClosed(const std::string& id, bool rewardEarned);
    void RewardedVideoShowFailed(const std::string& id, const std::string& message);
    void ReplaceRewarded(const std::string& id);

    std::unique_ptr<Wrappers::InterstitialAdWrapper> entryInterstitial;
    std::unique_ptr<Wrappers::InterstitialAdWrapper> ingameInterstitial;
    std::vector<std::unique_ptr<Wrappers::RewardedVideoWrapper>> rewardedVideo;
    std::unique_ptr<Wrappers::BannerAdWrapper> banner;
    bool bannerSetUp = false;
    Zarn::Networking::BlockingQueue<Wrappers::Action> pendingActionQueue;
    bool isEntryMain = true;
    std::string bannerAdUnitId;
};

}  // namespace Zarn::Ads::Internal
