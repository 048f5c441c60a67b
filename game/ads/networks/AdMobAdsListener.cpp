/*
 * Turns placement reports into listener events, one handler per outcome, and logs a warning for
 * interstitial and rewarded failures. Rewarded events pass the ad unit id on, while interstitial
 * and banner events drop it, so their subscribers cannot tell which unit reported. The handlers
 * keep no state; the only shared state is the reference to the current listener object.
 */
#include "game/ads/networks/AdMobAdsListener.h"

#include "engine/core/Engine.h"
#include "game/ads/networks/Logger.h"

namespace Zarn::Ads::Internal {

AdMobAdsListener* AdMobAdsListener::Instance() {
    // The reference yields null when no listener is alive, and a new one is then made on demand,
    // so callers need no set-up step.
    if (AdMobAdsListener* alive = instance.Get()) return alive;
    return Create();
}

AdMobAdsListener* AdMobAdsListener::Create() {
    // There is no check for an existing listener here: a direct call makes another object and
    // points `instance` at it. Instance is the way to reach the shared one.
    engine::Object& object = engine::CreateObject("AdMobAdsListener");
    // Ads outlast scene changes, so the object must not be unloaded with the scene.
    engine::DontDestroyOnLoad(object);
    instance = &object.AddComponent<AdMobAdsListener>();
    return instance.Get();
}

void AdMobAdsListener::InterstitialLoaded(const std::string&) {
    TryLaunchAction(onInterstitialReceivedEvent);
}

void AdMobAdsListener::InterstitialLoadFail(const std::string& id, const std::string& message) {
    Logger::LogWarning(GetTag(), "Interstitial " + id + " failed to load: " + message);
    TryLaunchAction(onInterstitialReceiveFailedEvent);
}

void AdMobAdsListener::InterstitialClosed(const std::string&) {
    TryLaunchAction(onInterstitialDismissedEvent);
}

void AdMobAdsListener::InterstitialShowFailed(const std::string& id, const std::string& message) {
    Logger::LogWarning(GetTag(), "Interstitial " + id + " failed to show: " + message);
    // A failed show raises no dismissed event, so whoever waits for the ad to end has to handle
    // both events.
    TryLaunchAction(onInterstitialShowFailedEvent);
}

void AdMobAdsListener::InterstitialClicked(const std::string&) {
    TryLaunchAction(onInterstitialClickedEvent);
}

void AdMobAdsListener::RewardedVideoLoaded(const std::string& id) {
    TryLaunchAction(onRewardedVideoReceivedEvent, id);
}

void AdMobAdsListener::RewardedVideoLoadFail(const std::string& id, const std::string& message) {
    Logger::LogWarning(GetTag(), "Rewarded " + id + " failed to load: " + message);
    TryLaunchAction(onRewardedVideoReceiveFailedEvent, id);
}

void AdMobAdsListener::RewardedVideoClosed(const std::string& id, bool rewardEarned) {
    if (rewardEarned)
        TryLaunchAction(onRewardedVideoReceivedRewardEvent, id);
    else
        TryLaunchAction(onRewardedVideoFailedReceiveRewardEvent, id);
    // Dismissed follows in both cases, so a subscriber knows the reward outcome by the time it
    // hears that the video is gone.
    TryLaunchAction(onRewardedVideoDismissedEvent, id);
}

void AdMobAdsListener::RewardedVideoShowFailed(const std::string& id, const std::string& message) {
    Logger::LogWarning(GetTag(), "Rewarded " + id + " failed to show: " + message);
    TryLaunchAction(onRewardedVideoShowFailedEvent, id);
}

void AdMobAdsListener::RewardedVideoClicked(const std::string& id) {
    TryLaunchAction(onRewardedVideoClickedEvent, id);
}

void AdMobAdsListener::BannerLoaded(const std::string&) {
    TryLaunchAction(onBannerReceivedEvent);
}
void AdMobAdsListener::BannerHide(const std::string&) {
    TryLaunchAction(onBannerHideEvent);
}
void AdMobAdsListener::BannerLoadFailed(const std::string&, const std::string&) {
    TryLaunchAction(onBannerReceiveFailedEvent);
}
void AdMobAdsListener::BannerClicked(const std::string&) {
    TryLaunchAction(onBannerClickedEvent);
}

}  // namespace Zarn::Ads::Internal
