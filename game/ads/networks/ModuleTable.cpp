/*
 * Ties text names to compiled code: one lookup gives a factory for a module, the other a table of
 * pointers to the listeners' static events. ModuleManager uses the first to make its module and
 * the second to hook and unhook handlers. The table points at the events themselves, so a handler
 * hooked through it hears whatever raises them.
 */
#include "game/ads/networks/ModuleTable.h"

#include "game/ads/networks/AdMobAdsListener.h"
#include "game/ads/networks/AdMobManager.h"
#include "game/ads/networks/IronSourceAdsListener.h"
#include "game/ads/networks/IronSourceManager.h"
#include "game/ads/networks/MockAdSetter.h"

namespace Zarn::Ads::Internal {

// Names match exactly, case included. Each call of a returned factory makes a new module owned by
// the caller.
ModuleManager::Factory FindModuleFactory(const std::string& className) {
    if (className == "Zarn.Ads.Internal.AdMobManager") return [] { return std::make_unique<AdMobManager>(); };
    if (className == "Zarn.Ads.Internal.IronSourceManager")
        return [] { return std::make_unique<IronSourceManager>(); };
    if (className == "Zarn.Ads.MockAdSetter") return [] { return std::make_unique<MockAdSetter>(); };
    // An empty function tests as false, which is how InitModule and RunMethod recognise an unknown
    // name.
    return {};
}

namespace {

template <class Listener>
void AddEvents(ListenerEventTable& table, const std::string& className, bool ironSourceSet) {
    // The slot takes its form from the type of the event passed in, so no separate note of its
    // arguments is needed.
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
    // The IronSource set ends here with 11 events; AdMob goes on to 19. Hooking onBannerHideEvent
    // under the IronSource class name therefore fails as an unknown event.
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
    // Built once, on first use, and constant afterwards, so the slot pointers that FindEvent
    // returns stay valid.
    static const ListenerEventTable table = [] {
        ListenerEventTable built;
        AddEvents<AdMobAdsListener>(built, "Zarn.Ads.Internal.AdMobAdsListener", false);
        AddEvents<IronSourceAdsListener>(built, "Zarn.Ads.Internal.IronSourceAdsListener", true);
        return built;
    }();
    return table;
}

}  // namespace Zarn::Ads::Internal
