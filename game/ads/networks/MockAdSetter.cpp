/*
 * Plays a whole ad cycle without a network: a fetch goes to the loader child, its finish sets a
 * loaded flag and tells the relay, a show opens a mock page, and the page's answer comes back
 * through AdClosed, which clears flags and raises the closing events. SetParent supplies the
 * loader and the relay, and Init the interstitial ids, so both come before the first fetch.
 * Rewarded ids are looked up in AdParameters on each call.
 */
#include "game/ads/networks/MockAdSetter.h"

#include "engine/core/Engine.h"
#include "game/ads/AdParameters.h"
#include "game/ads/networks/AdsListener.h"
#include "game/ads/networks/MockAd.h"
#include "game/ads/networks/MockAdLoader.h"

namespace Zarn::Ads {

namespace {
const char* Bool(bool value) {
    return value ? "True" : "False";
}
}  // namespace

MockAdLoader* MockAdSetter::Loader() const { return adLoader.Get(); }

void MockAdSetter::SetParent(engine::Object& parent) {
    listener = parent.GetComponent<Internal::AdsListener>();
    engine::Object& child = engine::CreateObject("MockAdLoader");
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    adLoader = &child.AddComponent<MockAdLoader>();
}

void MockAdSetter::Init(const std::string&, const std::string& entry, const std::string& ingame,
                        const std::map<std::string, std::string>& rewarded, const std::string&) {
    entryId = entry;
    ingameId = ingame;
    rewardedId = rewarded;
}

void MockAdSetter::FetchInterstitial() {
    MockAdLoader* loader = adLoader.Get();
    // An ad that is loaded already needs no second load.
    if (!loader || IsInterstitialLoaded()) return;
    // The finish handler goes by the id it is given, not by the main placement of that moment. If
    // entry is requested and the main placement switches to ingame during the load, entryLoaded is
    // set, while IsInterstitialLoaded now reads ingameLoaded.
    loader->RequestAd(MainId(),
                      [this](const std::string& id, bool ok) { InterstitialFetchFinished(id, ok); });
}

void MockAdSetter::ShowInterstitial() {
    if (IsInterstitialLoaded()) ShowAd(MainId(), false);
}

bool MockAdSetter::IsInterstitialLoaded() {
    return isEntryMain ? entryLoaded : ingameLoaded;
}

void MockAdSetter::FetchRewardedVideo(int adSlot) {
    MockAdLoader* loader = adLoader.Get();
    const std::optional<std::string> id = AdParameters::GetRewardedVideoAdUnitId(adSlot);
    // One flag serves all rewarded slots, so while it is set a fetch for any slot stops here.
    if (!loader || !id || rewardedLoaded) return;
    loader->RequestAd(*id, [this](const std::string& adId, bool ok) { RewardedFetchFinished(adId, ok); });
}

void MockAdSetter::ShowRewardedVideo(int adSlot) {
    const std::optional<std::string> id = AdParameters::GetRewardedVideoAdUnitId(adSlot);
    if (rewardedLoaded && id) ShowAd(*id, true);
}

void MockAdSetter::InterstitialFetchFinished(const std::string& id, bool ok) {
    // Two separate tests, so when both placements share one id a single load marks both.
    if (id == entryId) entryLoaded = ok;
    if (id == ingameId) ingameLoaded = ok;
    Internal::AdsListener* relay = listener.Get();
    if (!relay) return;
    if (ok)
        relay->OnInterstitialReceived();
    else
        relay->OnInterstitialReceiveFailed();
}

void MockAdSetter::RewardedFetchFinished(const std::string& id, bool ok) {
    rewardedLoaded = ok;
    Internal::AdsListener* relay = listener.Get();
    if (!relay) return;
    if (ok)
        relay->OnRewardedVideoReceived(id);
    else
        relay->OnRewardedVideoReceiveFailed(id);
}

void MockAdSetter::ShowAd(const std::string& id, bool isRewarded) {
    engine::Object& object = engine::CreateObject("MockAd");
    // The page must survive a scene change, or its answer would not reach AdClosed.
    engine::DontDestroyOnLoad(object);
    auto& ad = object.AddComponent<MockAd>();
    ad.adId = id;
    ad.isRewarded = isRewarded;
    ad.setter = this;
}

void MockAdSetter::AdClosed(const std::string& id, bool result) {
    Internal::AdsListener* relay = listener.Get();
    if (AdParameters::AdUnitIdIsRewarded(id)) {
        // Cleared before the relay is told, so a subscriber that fetches the next ad from these
        // events is not turned away as already loaded.
        rewardedLoaded = false;
        if (!relay) return;
        if (result)
            relay->OnRewardedVideoReceivedReward(id);
        else
            relay->OnRewardedVideoFailedReceiveReward(id);
        // Sent after the outcome, so a handler of the dismissal can rely on the reward having been
        // decided.
        relay->OnRewardedVideoDismissed(id);
        return;
    }
    entryLoaded = false;
    ingameLoaded = false;
    if (relay) relay->OnInterstitialDismissed();
}

std::string MockAdSetter::GetDebugString() {
    return std::string("Cached:\n \\- ") + (isEntryMain ? "[Main] " : "") + "Entry: " + Bool(entryLoaded) +
           "\n \\- " + (isEntryMain ? "" : "[Main] ") + "Ingame: " + Bool(ingameLoaded) +
           "\n \\- Rewarded: " + Bool(rewardedLoaded);
}

}  // namespace Zarn::Ads
