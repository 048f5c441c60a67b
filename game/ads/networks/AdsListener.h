#pragma once
// The relay between the chosen network's listener and the facade: its handlers are hooked by name to the
// network listener's events and each raises the relay's event of the same name, so the facade never depends
// on which network runs. The mock module calls the handlers directly.
#include <string>

#include "engine/core/Component.h"
#include "game/ads/networks/ListenerEvents.h"

namespace Zarn::Ads::Internal {

class AdsListener : public engine::Component, public ListenerEvents<AdsListener> {
public:
    static inline const std::string TAG = "[AdsListener] ";

    // Hooks the network listener of the stored mediation source; once per relay.
    void Init();

    void OnInterstitialReceived();
    void OnInterstitialReceiveFailed();
    void OnInterstitialDismissed();
    void OnInterstitialShowFailed();
    void OnRewardedVideoReceived(const std::string& id);
    void OnRewardedVideoReceiveFailed(const std::string& id);
    void OnRewardedVideoShowFailed(const std::string& id);
    void OnRewardedVideoReceivedReward(const std::string& id);
    void OnRewardedVideoFailedReceiveReward(const std::string& id);
    void OnRewardedVideoDismissed(const std::string& id);
    void OnBannerReceived();
    void OnBannerReceiveFailed();

protected:
    void OnDestroy() override;

private:
    std::string hookedClass;
    bool hooked = false;
};

}  // namespace Zarn::Ads::Internal
