/*
 * Subscribes static handlers to the plugin's global events under one key and turns them into
 * listener events. Interstitial, banner, availability and show-failure callbacks are passed on at
 * once. The rewarded video's reward and close are only noted, with the time of the first, and
 * Update later sends them as one ordered pair. The notes are static, so there is one pending video
 * at a time for the whole program, and nothing of it is delivered unless Update keeps being
 * called.
 */
#include "game/ads/networks/IronSourceAdsListener.h"

#include "engine/core/Time.h"

namespace Zarn::Ads::Internal {

namespace {

using platform::adsdk::ironsource::IronSourceError;
using platform::adsdk::ironsource::IronSourceEvents;

// Only the address matters: it is unique to this file, so unsubscribing with it removes these
// handlers and no one else's. The value 0 is not read.
const int kToken = 0;
const void* const kKey = &kToken;

}  // namespace

void IronSourceAdsListener::ListenForEvents() {
    // Dropping the earlier subscriptions first keeps a second call from delivering each event
    // twice.
    StopListening();
    IronSourceEvents::onInterstitialAdReadyEvent.Subscribe(kKey, &InterstitialAdReadyEvent);
    IronSourceEvents::onInterstitialAdLoadFailedEvent.Subscribe(kKey, &InterstitialAdLoadFailedEvent);
    IronSourceEvents::onInterstitialAdClosedEvent.Subscribe(kKey, &InterstitialAdClosedEvent);
    IronSourceEvents::onInterstitialAdShowFailedEvent.Subscribe(kKey, &InterstitialAdShowFailedEvent);
    IronSourceEvents::onRewardedVideoAvailabilityChangedEvent.Subscribe(
        kKey, &RewardedVideoAvailabilityChangedEvent);
    IronSourceEvents::onRewardedVideoAdShowFailedEvent.Subscribe(kKey, &RewardedVideoAdShowFailedEvent);
    IronSourceEvents::onRewardedVideoAdRewardedEvent.Subscribe(kKey, &RewardedVideoAdRewardedEvent);
    IronSourceEvents::onRewardedVideoAdClosedEvent.Subscribe(kKey, &RewardedVideoAdClosedEvent);
    IronSourceEvents::onBannerAdLoadedEvent.Subscribe(kKey, &BannerAdLoadedEvent);
    IronSourceEvents::onBannerAdLoadFailedEvent.Subscribe(kKey, &BannerAdLoadFailedEvent);
    // A reward or close noted before this call is forgotten, so it can't be paired with the next
    // video.
    rewarded = closed = false;
    firstEventAt = -1.0;
}

void IronSourceAdsListener::StopListening() {
    IronSourceEvents::onInterstitialAdReadyEvent.Unsubscribe(kKey);
    IronSourceEvents::onInterstitialAdLoadFailedEvent.Unsubscribe(kKey);
    IronSourceEvents::onInterstitialAdClosedEvent.Unsubscribe(kKey);
    IronSourceEvents::onInterstitialAdShowFailedEvent.Unsubscribe(kKey);
    IronSourceEvents::onRewardedVideoAvailabilityChangedEvent.Unsubscribe(kKey);
    IronSourceEvents::onRewardedVideoAdShowFailedEvent.Unsubscribe(kKey);
    IronSourceEvents::onRewardedVideoAdRewardedEvent.Unsubscribe(kKey);
    IronSourceEvents::onRewardedVideoAdClosedEvent.Unsubscribe(kKey);
    IronSourceEvents::onBannerAdLoadedEvent.Unsubscribe(kKey);
    IronSourceEvents::onBannerAdLoadFailedEvent.Unsubscribe(kKey);
}

void IronSourceAdsListener::InterstitialAdReadyEvent() {
    TryLaunchAction(onInterstitialReceivedEvent);
}
void IronSourceAdsListener::InterstitialAdLoadFailedEvent(const IronSourceError&) {
    TryLaunchAction(onInterstitialReceiveFailedEvent);
}
void IronSourceAdsListener::InterstitialAdClosedEvent() {
    TryLaunchAction(onInterstitialDismissedEvent);
}
void IronSourceAdsListener::InterstitialAdShowFailedEvent(const IronSourceError&) {
    TryLaunchAction(onInterstitialShowFailedEvent);
}

// Only a change to available is reported, as a received video. A change to unavailable raises
// nothing, not even a receive failure.
void IronSourceAdsListener::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    if (canShowAd) TryLaunchAction(onRewardedVideoReceivedEvent, "");
}

void IronSourceAdsListener::RewardedVideoAdShowFailedEvent(const IronSourceError& error) {
    TryLaunchAction(onRewardedVideoShowFailedEvent, std::to_string(error.code) + " " + error.description);
}

// Only the first of the two callbacks starts the clock; the second does not extend the wait. Any
// negative time means that no callback is pending.
void IronSourceAdsListener::MarkFirstEvent() {
    if (firstEventAt < 0.0) firstEventAt = engine::Time::RealSinceStartup();
}

void IronSourceAdsListener::RewardedVideoAdRewardedEvent(const std::string&) {
    rewarded = true;
    MarkFirstEvent();
}

void IronSourceAdsListener::RewardedVideoAdClosedEvent() {
    closed = true;
    MarkFirstEvent();
}

void IronSourceAdsListener::Update() {
    if (firstEventAt < 0.0) return;
    // With the first callback at 20.0 s, an Update at 21.0 still waits, since the difference must
    // exceed 1.0; one at 21.1 sends.
    const bool graceOver = engine::Time::RealSinceStartup() - firstEventAt > SecondsToWaitForEvents;
    // Once both callbacks are in, the next Update sends without waiting out the grace.
    if (!(rewarded && closed) && !graceOver) return;
    // Copied, and the state reset, before raising anything, so a handler that leads back into this
    // class finds no pending video and can't cause the same reward twice.
    const bool earned = rewarded;
    rewarded = closed = false;
    firstEventAt = -1.0;
    // The reward goes first and the dismissal always follows. A close alone gives just the
    // dismissal after the grace; a reward alone gives both, even though no close was seen.
    if (earned) TryLaunchAction(onRewardedVideoReceivedRewardEvent, "");
    TryLaunchAction(onRewardedVideoDismissedEvent, "");
}

void IronSourceAdsListener::BannerAdLoadedEvent() {
    TryLaunchAction(onBannerReceivedEvent);
}
void IronSourceAdsListener::BannerAdLoadFailedEvent(const IronSourceError&) {
    TryLaunchAction(onBannerReceiveFailedEvent);
}

}  // namespace Zarn::Ads::Internal
