/*
 * Passes the facade's requests to the plugin's single shared agent and keeps almost no state of
 * its own. Init gives the agent consent and metadata, attaches the listener and then starts the
 * plugin; results come back through that listener's events. Update has to be called each frame,
 * because the listener delivers a rewarded video's reward and close from there.
 */
#include "game/ads/networks/IronSourceManager.h"

#include "game/ads/networks/AgeTags.h"
#include "game/ads/networks/IronSourceAdsListener.h"
#include "game/data/ParameterManager.h"
#include "platform/adsdk/IronSource.h"

namespace Zarn::Ads::Internal {

namespace {

using platform::adsdk::ironsource::IronSource;

// One letter case for every value the plugin is given.
const char* Text(bool value) {
    return value ? "true" : "false";
}

}  // namespace

// The subscriptions are static and would otherwise outlive this module, still raising listener
// events after it is gone.
IronSourceManager::~IronSourceManager() {
    IronSourceAdsListener::StopListening();
}

void IronSourceManager::Init(const std::string&, const std::string&, const std::string&,
                             const std::map<std::string, std::string>&, const std::string&) {
    IronSource& agent = IronSource::Agent();
    // The condition tests whether there is an answer, not what it is. Under age gives consent
    // false and do_not_sell "true", of age gives the reverse, and with no answer neither call is
    // made.
    if (std::optional<bool> underAge = UnderAgeOfConsentTag()) {
        // Consent to personalised ads is given for a player who is not under the age of consent.
        agent.setConsent(!*underAge);
        agent.setMetaData("do_not_sell", Text(*underAge));
    }
    if (std::optional<bool> child = ChildDirectedTag()) agent.setMetaData("AdMob_TFCD", Text(*child));
    if (std::optional<bool> underAge = UnderAgeOfConsentTag())
        agent.setMetaData("AdMob_TFUA", Text(*underAge));
    // Subscribed before init, so callbacks that the start itself triggers are not missed.
    IronSourceAdsListener::ListenForEvents();
    agent.validateIntegration();
    agent.init(Zarn::ProjectPluginParameters::ParameterManager::Instance().Get("ironsource_publisher_id"));
}

// Repeated before interstitial and banner loads and on each rewarded fetch, so an age answer that
// arrives or changes after Init still reaches the mediated network. An unknown answer leaves the
// earlier metadata as it was.
void IronSourceManager::SetAdMobMetaData() {
    IronSource& agent = IronSource::Agent();
    if (std::optional<bool> child = ChildDirectedTag()) agent.setMetaData("AdMob_TFCD", Text(*child));
    if (std::optional<bool> underAge = UnderAgeOfConsentTag())
        agent.setMetaData("AdMob_TFUA", Text(*underAge));
}

void IronSourceManager::FetchInterstitial() {
    SetAdMobMetaData();
    IronSource::Agent().loadInterstitial();
}

void IronSourceManager::ShowInterstitial() {
    IronSource::Agent().showInterstitial();
}

bool IronSourceManager::IsInterstitialLoaded() {
    return IronSource::Agent().isInterstitialReady();
}

void IronSourceManager::FetchRewardedVideo(int) {
    SetAdMobMetaData();
}

void IronSourceManager::ShowRewardedVideo(int adSlot) {
    IronSource::Agent().showRewardedVideo(GetAdPlacementFromAdSlot(adSlot));
}

// Availability is not tracked per placement here, so every slot gets the same answer.
bool IronSourceManager::IsRewardedVideoLoaded(int) {
    return IronSource::Agent().isRewardedVideoAvailable();
}

void IronSourceManager::LoadBanner() {
    SetAdMobMetaData();
    IronSource::Agent().loadBanner(320, 50, true);
}

void IronSourceManager::DestroyBanner() {
    IronSource::Agent().destroyBanner();
}

void IronSourceManager::OnApplicationPause(bool pauseStatus) {
    IronSource::Agent().onApplicationPause(pauseStatus);
}

void IronSourceManager::Update() {
    IronSourceAdsListener::Update();
}

// The slot selects only the placement name to show under: 3 gives "fuel", while 0, 7 or another
// unlisted number falls back to "DefaultRewardedVideo".
std::string IronSourceManager::GetAdPlacementFromAdSlot(int adSlot) {
    switch (adSlot) {
        case 1:
            return "daily";
        case 2:
            return "skip";
        case 3:
            return "fuel";
        case 4:
            return "free_reward";
        case 5:
            return "minigame";
        case 6:
            return "hard";
        default:
            return "DefaultRewardedVideo";
    }
}

}  // namespace Zarn::Ads::Internal
