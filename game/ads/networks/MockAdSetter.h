#pragma once
// The developer's network module: ads "load" after a delay and show as mock pages on the immediate-mode
// layer, where the developer picks the outcome; events go to the same relay as a real network's.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "game/ads/networks/IAdSetter.h"

namespace engine {
class Object;
}

namespace Zarn::Ads {

namespace Internal {
class AdsListener;
}
class MockAdLoader;

class MockAdSetter : public Internal::IAdSetter {
public:
    void Init(const std::string& appId, const std::string& entry, const std::string& ingame,
              const std::map<std::string, std::string>& rewarded, const std::string& banner) override;
    void LoadBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void FetchInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialLoaded() override;
    void SwitchMainInterstitialToIngame() override { isEntryMain = false; }
    bool IsIngameInterstitialMain() override { return !isEntryMain; }
    void FetchRewardedVideo(int adSlot) override;
    void ShowRewardedVideo(int adSlot) override;
    bool IsRewardedVideoLoaded(int) override { return rewardedLoaded; }
    std::string GetDebugString() override;
    void OnApplicationPause(bool) override {}
    void OnDestroy() override {}
    void Update() override {}

    // Takes the relay of the facade's object and gives it a child "MockAdLoader".
    void SetParent(engine::Object& parent);
    bool IsEntryMain() const { return isEntryMain; }
    void InterstitialFetchFinished(const std::string& id, bool ok);
    void RewardedFetchFinished(const std::string& id, bool ok);
    void ShowAd(const std::string& id, bool isRewarded);
    void AdClosed(const std::string& id, bool result);
    MockAdLoader* Loader() const;

private:
    const std::string& MainId() const { return isEntryMain ? entryId : ingameId; }

    engine::Ref<MockAdLoader> adLoader;
    engine::Ref<Internal::AdsListener> listener;
    std::string entryId;
    bool entryLoaded = false;
    std::string ingameId;
    bool ingameLoaded = false;
    std::map<std::string, std::string> rewardedId;
    bool rewardedLoaded = false;
    bool isEntryMain = true;
};

}  // namespace Zarn::Ads
