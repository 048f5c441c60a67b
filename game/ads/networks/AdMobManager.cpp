/*
 * Connects the ad placements to AdMobAdsListener. Init configures the SDK and builds the
 * placements; the SDK's callbacks then land in pendingActionQueue, and Update runs them on the
 * calling thread, where the subscriptions made here forward them to the listener. Nothing is
 * reported unless Update runs regularly. Interstitials and the banner keep their wrapper after
 * use, whereas a rewarded placement is replaced once it has closed or failed to show.
 */
#include "game/ads/networks/AdMobManager.h"

#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"
#include "game/ads/networks/AdMobAdsListener.h"
#include "game/ads/networks/AgeTags.h"
#include "platform/adsdk/MobileAds.h"

namespace Zarn::Ads::Internal {

namespace {

namespace admob = platform::adsdk::admob;

int TagValue(std::optional<bool> tag) {
    // An unset tag becomes -1, which AdMob reads as unspecified, distinct from 0 for an explicit
    // no.
    return tag ? (*tag ? 1 : 0) : -1;
}

const char* Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

AdMobManager::AdMobManager()
    : entryInterstitial(std::make_unique<Wrappers::InterstitialAdWrapper>()),
      ingameInterstitial(std::make_unique<Wrappers::InterstitialAdWrapper>()),
      banner(std::make_unique<Wrappers::BannerAdWrapper>()) {}

AdMobManager::~AdMobManager() = default;

void AdMobManager::Init(const std::string&, const std::string& entryId, const std::string& ingameId,
                        const std::map<std::string, std::string>& rewardedId, const std::string& bannerId) {
    // Age tags, rating ceiling and test devices are handed over before the SDK starts and before
    // any placement exists, so they cover the first ad request too.
    admob::RequestConfiguration configuration;
    const AdHelper::AdContentFiltering filtering = AdHelper::AdContentFilteringVal();
    // With no filtering chosen, the rating keeps the SDK's default.
    if (filtering != AdHelper::AdContentFiltering::None)
        configuration.maxAdContentRating = AdHelper::Name(filtering);
    configuration.tagForUnderAgeOfConsent = TagValue(UnderAgeOfConsentTag());
    configuration.tagForChildDirectedTreatment = TagValue(ChildDirectedTag());
    // Read once here, so test mode has to be switched on before Init.
    if (AdHelper::testModeEnabled) configuration.testDeviceIds = AdHelper::testDevices;
    admob::MobileAds::SetRequestConfiguration(configuration);
    admob::MobileAds::Initialize({});

    // Called for its side effect: the listener object exists before the first report arrives.
    AdMobAdsListener::Instance();
    bannerAdUnitId = bannerId;
    rewardedVideo.clear();
    MakeInterstitial(entryInterstitial, entryId);
    MakeInterstitial(ingameInterstitial, ingameId);
    // The map's keys are not used; placements are found later by their ad unit id.
    for (const auto& [key, id] : rewardedId)
        rewardedVideo.push_back(MakeRewarded(id));
}

void AdMobManager::MakeInterstitial(std::unique_ptr<Wrappers::InterstitialAdWrapper>& slot,
                                    const std::string& id) {
    // A fresh wrapper replaces the old one even when the id is empty. The slot is then never null,
    // and an unconfigured wrapper answers false to IsLoaded and ignores Load.
    slot = std::make_unique<Wrappers::InterstitialAdWrapper>();
    if (id.empty()) return;
    slot->Create(id, pendingActionQueue);
    const void* key = this;
    // The listener is looked up at each event, not captured, so a listener created later still
    // gets the report.
    slot->AdLoadSuccessEvent.Subscribe(key, [](const std::string& adId) {
        if (auto* listener = AdMobAdsListener::Instance()) listener->InterstitialLoaded(adId);
    });
    slot->AdLoadFailEvent.Subscribe(key, [](const std::string& adId, const std::string& message) {
        if (auto* listener = AdMobAdsListener::Instance()) listener->InterstitialLoadFail(adId, message);
    });
    slot->AdClosedEvent.Subscribe(key, [this](const std::string& adId) { InterstitialClosed(adId); });
    slot->AdShowFailEvent.Subscribe(key, [](const std::string& adId, const std::string& message) {
        if (auto* listener = AdMobAdsListener::Instance()) listener->InterstitialShowFailed(adId, message);
    });
}

std::unique_ptr<Wrappers::RewardedVideoWrapper> AdMobManager::MakeRewarded(const std::string& id) {
    auto placement = std::make_unique<Wrappers::RewardedVideoWrapper>();
    // An empty id still yields a wrapper, inert like an unconfigured interstitial, so the list
    // holds no null entries.
    if (id.empty()) return placement;
    placement->Create(id, pendingActionQueue);
    const void* key = this;
    placement->AdLoadSuccessEvent.Subscribe(key, [](const std::string& adId) {
        if (auto* listener = AdMobAdsListener::Instance()) listener->RewardedVideoLoaded(adId);
    });
    placement->AdLoadFailEvent.Subscribe(key, [](const std::string& adId, const std::string& message) {
        if (auto* listener = AdMobAdsListener::Instance()) listener->RewardedVideoLoadFail(adId, message);
    });
    placement->AdClosedEvent.Subscribe(
        key, [this](const std::string& adId, bool rewardEarned) { RewardedVideoClosed(adId, rewardEarned); });
    placement->AdShowFailEvent.Subscribe(key, [this](const std::string& adId, const std::string& message) {
        RewardedVideoShowFailed(adId, message);
    });
    return placement;
}

void AdMobManager::InterstitialClosed(const std::string& id) {
    if (auto* listener = AdMobAdsListener::Instance()) listener->InterstitialClosed(id);
}

void AdMobManager::RewardedVideoClosed(const std::string& id, bool rewardEarned) {
    // By now the wrapper has merged the SDK's close and reward callbacks, so `rewardEarned` is
    // settled and a later reward callback cannot change it.
    if (auto* listener = AdMobAdsListener::Instance()) listener->RewardedVideoClosed(id, rewardEarned);
    ReplaceRewarded(id);
}

void AdMobManager::RewardedVideoShowFailed(const std::string& id, const std::string& message) {
    if (auto* listener = AdMobAdsListener::Instance()) listener->RewardedVideoShowFailed(id, message);
    ReplaceRewarded(id);
}

// A shown (or spent) video is not loaded again: a fresh placement for the same id takes its place.
void AdMobManager::ReplaceRewarded(const std::string& id) {
    for (auto it = rewardedVideo.begin(); it != rewardedVideo.end(); ++it) {
        if ((*it)->Id() != id) continue;
        // The closing callback runs inside the old placement's event: free it only after this frame's queue.
        std::shared_ptr<Wrappers::RewardedVideoWrapper> old(std::move(*it));
        rewardedVideo.erase(it);
        // The empty lambda only owns the old wrapper, which is freed when the queue drops this
        // action, after the event now being raised has returned. Shared ownership keeps the lambda
        // copyable, which a captured unique_ptr would not.
        pendingActionQueue.Enqueue([old] {});
        break;
    }
    // `id` may be the old wrapper's own string, which the queued action still keeps alive here.
    // The new placement goes to the back of the list, unloaded until FetchRewardedVideo asks for
    // it.
    rewardedVideo.push_back(MakeRewarded(id));
}

// Maps a slot to its ad unit id through the parameters, then to the first placement with that id,
// so two slots sharing an id share a placement. Null means the slot has no id or no placement
// matches; callers treat that as not loaded.
Wrappers::RewardedVideoWrapper* AdMobManager::Rewarded(int adSlot) {
    const std::optional<std::string> id = AdParameters::GetRewardedVideoAdUnitId(adSlot);
    if (!id) return nullptr;
    for (auto& placement : rewardedVideo)
        if (placement->Id() == *id) return placement.get();
    return nullptr;
}

void AdMobManager::FetchInterstitial() {
    Main().Load();
}
void AdMobManager::ShowInterstitial() {
    // The result is dropped: if nothing is loaded, no ad shows and no event follows, so test
    // IsInterstitialLoaded first.
    Main().TryShow();
}
bool AdMobManager::IsInterstitialLoaded() {
    return Main().IsLoaded();
}

void AdMobManager::FetchRewardedVideo(int adSlot) {
    if (auto* placement = Rewarded(adSlot)) placement->Load();
}

void AdMobManager::ShowRewardedVideo(int adSlot) {
    TryShowRewardedVideo(adSlot);
}

bool AdMobManager::TryShowRewardedVideo(int adSlot) {
    auto* placement = Rewarded(adSlot);
    return placement && placement->TryShow();
}

bool AdMobManager::IsRewardedVideoLoaded(int adSlot) {
    auto* placement = Rewarded(adSlot);
    return placement && placement->IsLoaded();
}

void AdMobManager::ForceCacheInterstitial() {
    // Always the in-game interstitial, even while the entry one is still the main one.
    ingameInterstitial->Load();
}

void AdMobManager::LoadBanner() {
    if (!bannerSetUp) {
        // Set before the id is tested, so set-up happens once even without a banner id; the calls
        // below then reach an inert wrapper and do nothing.
        bannerSetUp = true;
        if (!bannerAdUnitId.empty()) {
            banner->Create(bannerAdUnitId, 320.0f, 50.0f, BannerPosition::Bottom, pendingActionQueue);
            const void* key = this;
            banner->LoadSuccessEvent.Subscribe(key, [](const std::string& id) {
                if (auto* listener = AdMobAdsListener::Instance()) listener->BannerLoaded(id);
            });
            banner->ClosedEvent.Subscribe(key, [](const std::string& id) {
                if (auto* listener = AdMobAdsListener::Instance()) listener->BannerHide(id);
            });
            banner->LoadFailEvent.Subscribe(key, [](const std::string& id, const std::string& message) {
                if (auto* listener = AdMobAdsListener::Instance()) listener->BannerLoadFailed(id, message);
            });
        }
    }
    // Does nothing while a load is running or after one has succeeded, so calling LoadBanner again
    // just shows the banner.
    banner->Load();
    banner->SetVisibility(true);
}

void AdMobManager::HideBanner() {
    banner->SetVisibility(false);
}

void AdMobManager::DestroyBanner() {
    const void* key = this;
    banner->LoadSuccessEvent.Unsubscribe(key);
    banner->ClosedEvent.Unsubscribe(key);
    banner->LoadFailEvent.Unsubscribe(key);
}

void AdMobManager::Update() {
    // An empty action marks an empty queue. Actions queued by a running action are run in this
    // same loop.
    while (Wrappers::Action action = pendingActionQueue.DequeueNonBlocking())
        action();
    // A close merged here is only queued, so it reaches the listener at the next Update, and the
    // list cannot change during this loop.
    for (std::size_t i = 0; i < rewardedVideo.size(); ++i)
        rewardedVideo[i]->Update();
}

std::string AdMobManager::GetDebugString() {
    // The "[Main] " mark goes to whichever interstitial FetchInterstitial and ShowInterstitial
    // currently act on.
    std::string text = std::string("Cached:\n \\- ") + (isEntryMain ? "[Main] " : "") +
                       "Entry: " + Bool(entryInterstitial->IsLoaded()) + "\n \\- " +
                       (isEntryMain ? "" : "[Main] ") + "Ingame: " + Bool(ingameInterstitial->IsLoaded()) +
                       "\n";
    const int slots = AdParameters::GetRewardedVideoSlotAdsCount();
    // Slots are numbered from 1.
    for (int slot = 1; slot <= slots; ++slot)
        text += std::string(" \\- Rewarded: ") + Bool(IsRewardedVideoLoaded(slot)) + "\n";
    return text;
}

}  // namespace Zarn::Ads::Internal
