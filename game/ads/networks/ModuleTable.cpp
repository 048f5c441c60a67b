#include "game/ads/networks/ModuleTable.h"

#include "game/ads/networks/AdMobAdsListener.h"

namespace Zarn::Ads::Internal {

ModuleManager::Factory FindModuleFactory(const std::string&) {
    return {};
}

namespace {

template <class Listener>
void AddEvents(ListenerEventTable& table, const std::string& className, bool ironSourceSet) {
    auto add = [&](const char* name, ListenerEventSlot slot) {
        table.emplace(std::make_pair(className, name), slot);
    };
    add("onInterstitialReceivedEvent", &Listener::onInterstitialReceivedEvent);
    add("onInterstitialReceiveFailedEvent", &Listener::onInterstitialReceiveFailedEvent);
    add("onInterstitialDismissedEvent", &Listener::onInterstitialDismissedEvent);
    add("onInterstitialShowFailedEvent", &Listener::onInterstitialShowFailedEvent);
    add("onRewardedVideoReceivedEvent", &Listener::onRewardedVideoReceivedEvent);
    add("onRewardedVideoReceiveFailedEvent", &Listener::onRewardedVideoReceiveFailedEvent);
    add("onRewardedVideoShowFailedEvent", &Listener::onRewardedVideoShowFailedEvent);
    add("onRewardedVideoReceivedRewardEvent", &Listener::onRewardedVideoReceivedRewardEvent);
    add("onRewardedVideoDismissedEvent", &Listener::onRewardedVideoDismissedEvent);
    add("onBannerReceivedEvent", &Listener::onBannerReceivedEvent);
    add("onBannerReceiveFailedEvent", &Listener::onBannerReceiveFailedEvent);
    if (ironSourceSet) return;
    add("onInterstitialShownEvent", &Listener::onInterstitialShownEvent);
    add("onInterstitialClickedEvent", &Listener::onInterstitialClickedEvent);
    add("onRewardedVideoShownEvent", &Listener::onRewardedVideoShownEvent);
    add("onRewardedVideoFailedReceiveRewardEvent", &Listener::onRewardedVideoFailedReceiveRewardEvent);
    add("onRewardedVideoLeavingApplicationEvent", &Listener::onRewardedVideoLeavingApplicationEvent);
    add("onRewardedVideoClickedEvent", &Listener::onRewardedVideoClickedEvent);
    add("onBannerHideEvent", &Listener::onBannerHideEvent);
    add("onBannerClickedEvent", &Listener::onBannerClickedEvent);
}

}  // namespace

const ListenerEventTable& NamedListenerEvents() {
    static const ListenerEventTable table = [] {
        ListenerEventTable built;
        AddEvents<AdMobAdsListener>(built, "Zarn.Ads.Internal.AdMobAdsListener", false);
        return built;
    }();
    return table;
}

}  // namespace Zarn::Ads::Internal
