#pragma once
// The static events that the relay and the network listeners declare under the same names. Owner makes each
// class's set its own (AdsListener, AdMobAdsListener, IronSourceAdsListener). Interstitial and banner events
// carry nothing; rewarded events carry the ad unit id (empty from IronSource).
#include <string>

#include "engine/core/Event.h"

namespace Zarn::Ads::Internal {

template <class Owner>
struct ListenerEvents {
    using Plain = engine::Event<>;
    using WithId = engine::Event<const std::string&>;

    static inline Plain onInterstitialReceivedEvent;
    static inline Plain onInterstitialReceiveFailedEvent;
    static inline Plain onInterstitialDismissedEvent;
    static inline Plain onInterstitialShownEvent;
    static inline Plain onInterstitialShowFailedEvent;
    static inline Plain onInterstitialClickedEvent;
    static inline WithId onRewardedVideoReceivedEvent;
    static inline WithId onRewardedVideoReceiveFailedEvent;
    static inline WithId onRewardedVideoShownEvent;
    static inline WithId onRewardedVideoShowFailedEvent;
    static inline WithId onRewardedVideoReceivedRewardEvent;
    static inline WithId onRewardedVideoFailedReceiveRewardEvent;
    static inline WithId onRewardedVideoDismissedEvent;
    static inline WithId onRewardedVideoLeavingApplicationEvent;
    static inline WithId onRewardedVideoClickedEvent;
    static inline Plain onBannerReceivedEvent;
    static inline Plain onBannerHideEvent;
    static inline Plain onBannerReceiveFailedEvent;
    static inline Plain onBannerClickedEvent;

    // Raising without subscribers does nothing, so TryLaunchAction is Raise.
    static void TryLaunchAction(const Plain& event) { event.Raise(); }
    static void TryLaunchAction(const WithId& event, const std::string& param) { event.Raise(param); }

    static void ClearAllForTests() {
        for (Plain* e :
             {&onInterstitialReceivedEvent, &onInterstitialReceiveFailedEvent, &onInterstitialDismissedEvent,
              &onInterstitialShownEvent, &onInterstitialShowFailedEvent, &onInterstitialClickedEvent,
              &onBannerReceivedEvent, &onBannerHideEvent, &onBannerReceiveFailedEvent, &onBannerClickedEvent})
            e->Clear();
        for (WithId* e :
             {&onRewardedVideoReceivedEvent, &onRewardedVideoReceiveFailedEvent, &onRewardedVideoShownEvent,
              &onRewardedVideoShowFailedEvent, &onRewardedVideoReceivedRewardEvent,
              &onRewardedVideoFailedReceiveRewardEvent, &onRewardedVideoDismissedEvent,
              &onRewardedVideoLeavingApplicationEvent, &onRewardedVideoClickedEvent})
            e->Clear();
    }
};

}  // namespace Zarn::Ads::Internal
