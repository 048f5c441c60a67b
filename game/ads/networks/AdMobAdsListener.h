#pragma once
// The AdMob module's listener: the module's placement wrappers report here (on the main thread, from the
// module's callback queue) and each handler raises the listener event that the relay hooks by name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ads/networks/ListenerEvents.h"

namespace Zarn::Ads::Internal {

class AdMobAdsListener : public engine::Component, public ListenerEvents<AdMobAdsListener> {
public:
    static AdMobAdsListener* Instance();
    // A new persistent object "AdMobAdsListener" with the listener.
    static AdMobAdsListener* Create();
    static std::string GetTag() { return "[AdMobAdsListener] "; }

    void InterstitialLoaded(const std::string& id);
    void InterstitialLoadFail(const std::string& id, const std::string& message);
    void InterstitialClosed(const std::string& id);
    void InterstitialShowFailed(const std::string& id, const std::string& message);
    void InterstitialClicked(const std::string& id);
    void RewardedVideoLoaded(const std::string& id);
    void RewardedVideoLoadFail(const std::string& id, const std::string& message);
    // Reward earned or not first, then closed.
    void RewardedVideoClosed(const std::string& id, bool rewardEarned);
    void RewardedVideoShowFailed(const std::string& id, const std::string& message);
    void RewardedVideoClicked(const std::string& id);
    void BannerLoaded(const std::string& id);
    void BannerHide(const std::string& id);
    void BannerLoadFailed(const std::string& id, const std::string& message);
    void BannerClicked(const std::string& id);

private:
    static inline engine::Ref<AdMobAdsListener> instance;
};

}  // namespace Zarn::Ads::Internal
