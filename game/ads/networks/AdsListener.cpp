/*
 * Joins the events of the chosen network's listener class, found by name, to the relay's member
 * handlers, and takes them off again when the component is destroyed. One table of event names and
 * handler pointers drives both directions, so hooking and unhooking walk the same list. Once
 * hooked, a network event runs the matching handler, which raises the relay's own event through
 * TryLaunchAction. Init has to run before network events can arrive this way, and it does nothing
 * while the hooks are in place.
 */
#include "game/ads/networks/AdsListener.h"

#include <functional>
#include <vector>

#include "game/ads/AdHelper.h"
#include "game/ads/networks/Logger.h"
#include "game/ads/networks/ModuleManager.h"

namespace Zarn::Ads::Internal {

namespace {

// Exactly one of the two pointers is set in each row: plain for events without an argument, withId
// for those that carry a string. Init picks the delegate type by testing plain, so a row with
// neither would bind a null handler.
struct Hook {
    const char* event;
    void (AdsListener::*plain)() = nullptr;
    void (AdsListener::*withId)(const std::string&) = nullptr;
};

// Built on the first call and shared by every relay. The names are matched as text at run time, so
// the compiler won't notice a renamed event; a new row needs the listener's exact event name.
const std::vector<Hook>& Hooks() {
    static const std::vector<Hook> hooks = {
        {"onInterstitialReceivedEvent", &AdsListener::OnInterstitialReceived},
        {"onInterstitialReceiveFailedEvent", &AdsListener::OnInterstitialReceiveFailed},
        {"onInterstitialDismissedEvent", &AdsListener::OnInterstitialDismissed},
        {"onInterstitialShowFailedEvent", &AdsListener::OnInterstitialShowFailed},
        {"onRewardedVideoReceivedEvent", nullptr, &AdsListener::OnRewardedVideoReceived},
        {"onRewardedVideoReceiveFailedEvent", nullptr, &AdsListener::OnRewardedVideoReceiveFailed},
        {"onRewardedVideoShowFailedEvent", nullptr, &AdsListener::OnRewardedVideoShowFailed},
        {"onRewardedVideoReceivedRewardEvent", nullptr, &AdsListener::OnRewardedVideoReceivedReward},
        {"onRewardedVideoFailedReceiveRewardEvent", nullptr,
         &AdsListener::OnRewardedVideoFailedReceiveReward},
        {"onRewardedVideoDismissedEvent", nullptr, &AdsListener::OnRewardedVideoDismissed},
        {"onBannerReceivedEvent", &AdsListener::OnBannerReceived},
        {"onBannerReceiveFailedEvent", &AdsListener::OnBannerReceiveFailed},
    };
    return hooks;
}

}  // namespace

void AdsListener::Init() {
    // The network set-up may run again on a fallback; a relay hooks its listener once.
    if (hooked) return;
    const AdHelper::MediationSource source = AdHelper::MediationSrc();
    const bool ironSource = source == AdHelper::MediationSource::ironsource;
    // Kept in a member so that OnDestroy unhooks from the class hooked here, even if the stored
    // mediation source has changed since. Sources other than ironsource and heyzap get the AdMob
    // listener.
    hookedClass = ironSource                                    ? "Zarn.Ads.Internal.IronSourceAdsListener"
                  : source == AdHelper::MediationSource::heyzap ? "Zarn.Ads.Internal.HeyzapAdsListener"
                                                                : "Zarn.Ads.Internal.AdMobAdsListener";
    for (const Hook& hook : Hooks()) {
        // The IronSource listener doesn't raise this event: an unearned video ends there with the
        // dismissal alone. The string_view makes this a comparison of text, where two const char
        // pointers would compare addresses.
        if (ironSource && std::string_view(hook.event) == "onRewardedVideoFailedReceiveRewardEvent") continue;
        if (hook.plain) {
            // The lambda copies the member pointer and captures this, so the relay must outlive
            // the hook. The last argument, this, is the owner that OnDestroy names to remove it.
            auto method = hook.plain;
            ModuleManager::HookUpDelegate(hookedClass, hook.event,
                                          ModuleManager::Callback([this, method] { (this->*method)(); }),
                                          this);
        } else {
            auto method = hook.withId;
            ModuleManager::HookUpDelegate(
                hookedClass, hook.event,
                ModuleManager::StringCallback([this, method](const std::string& id) { (this->*method)(id); }),
                this);
        }
    }
    hooked = true;
}

void AdsListener::OnDestroy() {
    if (!hooked) return;
    // Walks the whole table, including the event Init skips for IronSource, so UnhookDelegate is
    // also called for a name that was not hooked.
    for (const Hook& hook : Hooks())
        ModuleManager::UnhookDelegate(hookedClass, hook.event, this);
    // Lets a later Init hook again, and it then reads the mediation source afresh.
    hooked = false;
}

void AdsListener::OnInterstitialReceived() {
    TryLaunchAction(onInterstitialReceivedEvent);
}
void AdsListener::OnInterstitialReceiveFailed() {
    TryLaunchAction(onInterstitialReceiveFailedEvent);
}
void AdsListener::OnInterstitialDismissed() {
    TryLaunchAction(onInterstitialDismissedEvent);
}
void AdsListener::OnInterstitialShowFailed() {
    TryLaunchAction(onInterstitialShowFailedEvent);
}
void AdsListener::OnRewardedVideoReceived(const std::string& id) {
    TryLaunchAction(onRewardedVideoReceivedEvent, id);
}
void AdsListener::OnRewardedVideoReceiveFailed(const std::string& id) {
    TryLaunchAction(onRewardedVideoReceiveFailedEvent, id);
}
void AdsListener::OnRewardedVideoShowFailed(const std::string& id) {
    TryLaunchAction(onRewardedVideoShowFailedEvent, id);
}
void AdsListener::OnRewardedVideoReceivedReward(const std::string& id) {
    TryLaunchAction(onRewardedVideoReceivedRewardEvent, id);
}
void AdsListener::OnRewardedVideoFailedReceiveReward(const std::string& id) {
    TryLaunchAction(onRewardedVideoFailedReceiveRewardEvent, id);
}
void AdsListener::OnRewardedVideoDismissed(const std::string& id) {
    TryLaunchAction(onRewardedVideoDismissedEvent, id);
}
void AdsListener::OnBannerReceived() {
    TryLaunchAction(onBannerReceivedEvent);
}
void AdsListener::OnBannerReceiveFailed() {
    TryLaunchAction(onBannerReceiveFailedEvent);
}

}  // namespace Zarn::Ads::Internal
