/*
 * Drives advertising from start-up to the end of each show. Init creates the configuration handler
 * and starts WaitingSetup, which waits for the configuration and the age tag before it brings up
 * one mediation module behind `adSetter`. Fetches then pass one at a time through a request queue.
 * A show is noted in `pendingShow`, and the network's closing event, or the watchdog in Update,
 * settles it and moves the counters. Most queries answer false until `adSetterInitialized` is set,
 * and code that uses `adSetter` checks that flag or the pointer first.
 */
#include "game/ads/AdFacade.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/ads/AdConfigHandler.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/networks/AdUtils.h"
#include "game/ads/networks/AdsListener.h"
#include "game/ads/networks/IAdSetter.h"
#include "game/ads/networks/Logger.h"
#include "game/ads/networks/MockAdSetter.h"
#include "game/ads/networks/ModuleManager.h"
#include "game/core/VersionChecker.h"
#include "game/frame/Global.h"

namespace Zarn::Ads {

using Internal::AdConfigHandler;
using Internal::AdsListener;
using Internal::Logger;
using Internal::ModuleManager;

namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

const char* const kAdMobModule = "Zarn.Ads.Internal.AdMobManager";
const char* const kIronSourceModule = "Zarn.Ads.Internal.IronSourceManager";
const char* const kHeyzapModule = "Zarn.Ads.Internal.HeyzapManager";
const char* const kMockModule = "Zarn.Ads.MockAdSetter";

// The lengths are compared first, so std::equal cannot run past the end of `other`. The casts to
// unsigned char are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    const std::string_view other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "en_GB.UTF-8" reads "en-GB"; the C locale has no culture and reads "".
std::string DeviceCulture() {
    // The first variable that is set and not empty decides, in the order POSIX gives them.
    // LC_ALL=C with LANG=de_DE therefore returns "" and never looks at LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string text(value);
        // Cuts off the encoding or modifier. When there is neither, find_first_of gives npos and
        // substr keeps the whole text.
        text = text.substr(0, text.find_first_of(".@"));
        if (text == "C" || text == "POSIX") return "";
        std::replace(text.begin(), text.end(), '_', '-');
        return text;
    }
    return "";
}

}  // namespace

bool AdFacade::AdsEnabled() const {
    return !AdHelper::currentAppVersionNoAds;
}

AdConfigHandler* AdFacade::ConfigHandler() const {
    return configHandler.Get();
}

// The cast of a null `adSetter` gives null, so this is false until a module has been set up, even
// when `useMockAds` is on.
bool AdFacade::UsesMockAds() const {
    return dynamic_cast<const MockAdSetter*>(adSetter) != nullptr;
}

// Runs the part of start-up that needs no waiting and leaves the rest to WaitingSetup, so an
// InitProgress of 1 means that the routine was started, not that ads can be shown.
// SetCustomPrefsMethods must be called before this, because `isUsingCustomPrefs` is read here.
void AdFacade::Init(AdParameters adParameters) {
    InitProgress = 0.0f;
    ageTagManager = &GetObject().AddComponent<AgeTagManager>();
    Internal::AdUtils::CheckPlatform();
    AdParameters::current = std::move(adParameters);
    tempAdSlots.clear();
    InitProgress = 0.1f;
    Internal::AdUtils::SetDebugAdsSettings();
    InitProgress = 0.2f;
    bannerAdUnitId = Internal::AdUtils::IsTablet() ? AdParameters::current.tabletBannerAdUnitId
                                                   : AdParameters::current.phoneBannerAdUnitId;
    InitProgress = 0.3f;
    AdConfigHandler* handler = AdConfigHandler::Create(&GetTransform());
    configHandler = handler;
    // The locale has to be in place before RefreshSubConfig below, since the country group is
    // chosen by it.
    handler->currentLocale = GetCurrentLocale();
    SetConfig();
    InitProgress = 0.7f;
    RefreshSubConfig();
    InitProgress = 0.8f;
    // With custom storage the counters are not loaded here: MarkCustomPrefsReady does that once
    // the game says its storage can be read. Otherwise loading comes before the session increment,
    // so that the increment adds to the stored count.
    if (isUsingCustomPrefs) {
        handler->SetCustomPrefsMethods(customSaveDelegate, customLoadDelegate);
    } else {
        handler->LoadAdPrefs();
        handler->IncrementSessionCounter();
    }
    StartRoutine(WaitingSetup(), "WaitingSetup");
    InitProgress = 1.0f;
}

std::string AdFacade::GetCurrentLocale() const {
    const std::string culture = DeviceCulture();
    return culture.empty() ? mockLocale : culture;
}

// Copies the blocked versions and the mediation choice from the configuration into AdHelper. It
// runs in Init and again in WaitingSetup, and the second run has to come before
// InitAdMediationSource, which reads both.
void AdFacade::SetConfig() {
    AdConfigHandler* handler = configHandler.Get();
    if (!handler) return;
    const Internal::AdConfig& config =
        handler->Downloader() ? handler->Downloader()->currentConfig : handler->config;
    AdHelper::SetAppVersionNoAds(config.appVersionNoAds);
    const std::string source = config.mediationSwitch.value_or("");
    // A missing or unknown name falls back to AdMob: "IronSource" selects ironsource, while "" or
    // "other" leaves adMob.
    AdHelper::MediationSource chosen = AdHelper::MediationSource::adMob;
    if (EqualsIgnoringCase(source, "heyzap"))
        chosen = AdHelper::MediationSource::heyzap;
    else if (EqualsIgnoringCase(source, "ironsource"))
        chosen = AdHelper::MediationSource::ironsource;
    AdHelper::SetMediationSrc(chosen);
}

// Re-selects the sub-configuration, then asks for an interstitial if the new choice has active
// in-game triggers and none is loaded. During Init this can only select, because
// `adSetterInitialized` is still false.
void AdFacade::RefreshSubConfig() {
    AdConfigHandler* handler = configHandler.Get();
    if (!handler) return;
    handler->RefreshSubConfig();
    if (AdsEnabled() && handler->AreAnyIngameInterstitialsActive() && adSetterInitialized &&
        adSetter->IsIngameInterstitialMain() && !adSetter->IsInterstitialLoaded() && IsReadyForRequests())
        EnqueueInterstitialRequest();
}

// The stages depend on each other: the downloaded configuration is applied before the age tag is
// fetched, and the network module starts last, when both the mediation source and the age tag are
// settled. Each wait gives control back to the engine, so the game keeps running meanwhile.
engine::Routine AdFacade::WaitingSetup() {
    engine::WaitUntil downloaded{[this] { return IsConfigReadyOrTimedOut(); }};
    co_await downloaded;
    if (AdConfigHandler* handler = configHandler.Get()) handler->RefreshConfig();
    if (AgeTagManager* age = ageTagManager.Get())
        age->DownloadAndSetConfig([] { return AdHelper::IsConnected(); });
    engine::WaitUntil ageConfig{[] { return AgeTagManager::isConfigSet; }};
    co_await ageConfig;
    // Repeated because the values read in Init came from before the download finished.
    SetConfig();
    ageTagReady = true;
    RefreshSubConfig();
    engine::WaitUntil aged{[] { return AdHelper::AgeTagFinished(); }};
    co_await aged;
    InitAdMediationSource();
}

// Picks the module, connects its events, initialises it and, unless requests are delayed, starts
// the first fetches. Each early return leaves `adSetterInitialized` false, so the facade then
// reports no ads as ready.
void AdFacade::InitAdMediationSource() {
    Internal::AdUtils::SetLogSettings();
    const std::vector<int> noAds = AdHelper::AppVersionNoAds();
    // A version on the list turns ads off before any module is created. IsInitFinished then no
    // longer waits for an interstitial, so the loading screen is not held up.
    if (std::find(noAds.begin(), noAds.end(), VersionChecker::GetBundleVersionCode()) != noAds.end()) {
        AdHelper::currentAppVersionNoAds = true;
        return;
    }
    // Set-up may run twice (a fallback to AdMob); one relay serves both runs.
    if (!relay) relay = &GetObject().AddComponent<AdsListener>();
    if (useMockAds) {
        if (!ModuleManager::InitModule(kMockModule)) return;
    } else {
        switch (AdHelper::MediationSrc()) {
            case AdHelper::MediationSource::adMob:
                if (!ModuleManager::InitModule(kAdMobModule)) return;
                break;
            case AdHelper::MediationSource::ironsource:
            case AdHelper::MediationSource::heyzap: {
                const bool ironSource = AdHelper::MediationSrc() == AdHelper::MediationSource::ironsource;
                // If the chosen network's module cannot be set up, the source is changed to AdMob
                // and the method calls itself once more. That second run takes the adMob case,
                // which returns on failure, so the recursion ends there.
                if (!ModuleManager::InitModule(ironSource ? kIronSourceModule : kHeyzapModule)) {
                    AdHelper::SetMediationSrc(AdHelper::MediationSource::adMob);
                    InitAdMediationSource();
                    return;
                }
                break;
            }
        }
    }
    adSetter = ModuleManager::GetModuleIAdSetter();
    if (!adSetter) return;
    if (auto* mock = dynamic_cast<MockAdSetter*>(adSetter)) mock->SetParent(GetObject());
    // The relay and the subscriptions are in place before adSetter->Init, so that an event raised
    // during it already has a listener.
    relay->Init();
    ListenForEvents();
    const AdParameters& p = AdParameters::current;
    adSetter->Init(p.appId, p.entryInterstitialAdUnitId, p.ingameInterstitialAdUnitId,
                   p.rewardedVideoAdUnitId, bannerAdUnitId);
    AdConfigHandler* handler = configHandler.Get();
    // Without an entry interstitial the setter goes straight to the in-game one. This happens
    // before the first requests below, so they already fetch for the right placement.
    if (!handler || !handler->IsEntryInterstitialEnabled()) adSetter->SwitchMainInterstitialToIngame();
    adSetterInitialized = true;
    // With delayed requests the first fetches wait for StartDelayedRequests. If that call came
    // before the setter existed, it left its mark in `triedDelayedRequestsWithNoSetter` and is
    // honoured here.
    if (!p.delayInitialRequests || triedDelayedRequestsWithNoSetter) RequestInitialAds();
}

// Starts the time limits at the first loaded scene, so time spent before it does not count against
// them. Later calls do nothing, and Init has to come first because the limits are read from the
// handler.
void AdFacade::MarkSceneLoaded() {
    if (sceneLoadedMarked) return;
    sceneLoadedMarked = true;
    AdConfigHandler* handler = configHandler.Get();
    if (!handler) return;
    handler->firstSceneLoaded = true;
    if (Internal::AdConfigDownloader* downloader = handler->Downloader()) downloader->StartRemoteTimeout();
    StartRoutine(TimeoutRoutine(), "TimeoutRoutine");
}

// Counts down two separate limits, one for the first interstitial and one for custom storage, each
// only while its own condition is still unmet. The routine ends in the first frame in which
// neither needs counting. Unscaled time is used so that a paused or slowed game does not stretch
// the wait.
engine::Routine AdFacade::TimeoutRoutine() {
    AdConfigHandler* handler = configHandler.Get();
    snrTimeoutLeft = handler ? static_cast<float>(handler->config.snrTimeout) : 0.0f;
    if (isUsingCustomPrefs && handler)
        customPrefsTimeoutLeft = static_cast<float>(handler->config.customPrefsTimeout);
    while (true) {
        bool counted = false;
        const float dt = engine::Time::UnscaledDeltaTime();
        if (!IsInitialInterstitialCachedOrTimedOut()) {
            // A limit has run out only below zero, not at zero. With snrTimeout 5 and frames of
            // 0.5 s, ten frames bring it to 0 and the eleventh, at -0.5, ends the wait.
            snrTimeoutLeft -= dt;
            counted = true;
        }
        if (!ArePrefsReadyOrTimedOut()) {
            customPrefsTimeoutLeft -= dt;
            counted = true;
        }
        if (!counted) break;
        co_await engine::WaitFrame{};
    }
}

// No timer is kept here: the answer is the handler's IsConfigDownloaded, and without a handler it
// is false.
bool AdFacade::IsConfigReadyOrTimedOut() const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler && handler->IsConfigDownloaded();
}

// Says whether loading may stop waiting for the first interstitial: the time is up, the ad is
// ready, or no entry interstitial is going to be shown.
bool AdFacade::IsInitialInterstitialCachedOrTimedOut() const {
    const AdConfigHandler* handler = configHandler.Get();
    if (snrTimeoutLeft < 0.0f || IsInterstitialReady()) return true;
    // "No entry interstitial" counts only after the download, since the configuration in force
    // before that may still be replaced.
    if (handler && handler->IsConfigDownloaded() && !handler->IsEntryInterstitialEnabled()) return true;
    return adSetterInitialized && adSetter->IsIngameInterstitialMain();
}

bool AdFacade::ArePrefsReadyOrTimedOut() const {
    const AdConfigHandler* handler = configHandler.Get();
    return customPrefsTimeoutLeft < 0.0f || (handler && handler->prefsReady);
}

// A selected sub-configuration is needed in every case. With ads turned off nothing else is waited
// for; otherwise the interstitial, the stored counters and the configuration must each be ready or
// past their limit.
bool AdFacade::IsInitFinished() const {
    const AdConfigHandler* handler = configHandler.Get();
    if (!handler || !handler->IsConfigReady()) return false;
    if (!AdsEnabled()) return true;
    return IsInitialInterstitialCachedOrTimedOut() && ArePrefsReadyOrTimedOut() && IsConfigReadyOrTimedOut();
}

bool AdFacade::CanShowEntryInterstitial() const {
    const AdConfigHandler* handler = configHandler.Get();
    return AdsEnabled() && handler && handler->IsEntryInterstitialEnabled() && IsConnected() &&
           IsInterstitialReady();
}

// The show is recorded only after ShowInterstitial has accepted it, so a refused attempt leaves
// `pendingShow` unchanged.
bool AdFacade::TryShowEntryInterstitial() {
    if (!CanShowEntryInterstitial()) return false;
    if (!ShowInterstitial()) return false;
    BeginShow(PendingShow::Entry);
    return true;
}

// From here on interstitials belong to the game itself, so the setter is switched over. A new one
// is requested only if none is loaded and no timed retry is pending, because that retry would ask
// for the same thing.
void AdFacade::MarkLoaderFinished() {
    if (!adSetterInitialized) return;
    adSetter->SwitchMainInterstitialToIngame();
    if (IsReadyForRequests() && !adSetter->IsInterstitialLoaded() &&
        !IsInvoking("EnqueueInterstitialRequest"))
        EnqueueInterstitialRequest();
}

bool AdFacade::IsReadyForRequests() const {
    return adSetterInitialized && (!AdParameters::current.delayInitialRequests || isRequestingReady);
}

// Releases the requests that `delayInitialRequests` held back. Further calls do nothing, because
// RequestInitialAds sets `isRequestingReady`. Before the setter exists the call is only
// remembered, for InitAdMediationSource to act on.
void AdFacade::StartDelayedRequests() {
    if (!adSetterInitialized) {
        triedDelayedRequestsWithNoSetter = true;
        return;
    }
    if (AdParameters::current.delayInitialRequests && !isRequestingReady) RequestInitialAds();
}

// The order of the calls is the order of fetching, since the queue works from the front. With two
// rewarded slots and an entry interstitial it is interstitial, slot 1, slot 2; with only in-game
// interstitials active it is slot 1, slot 2, interstitial. Slots are numbered from 1.
void AdFacade::RequestInitialAds() {
    isRequestingReady = true;
    AdConfigHandler* handler = configHandler.Get();
    const bool entry = handler && handler->IsEntryInterstitialEnabled();
    if (entry) EnqueueInterstitialRequest();
    const int slots = AdParameters::GetRewardedVideoSlotAdsCount();
    for (int slot = 1; slot <= slots; ++slot)
        EnqueueAdRequest(std::make_shared<RequestContainer>(RequestType::Rewarded, slot));
    if (!entry && handler && handler->AreAnyIngameInterstitialsActive()) EnqueueInterstitialRequest();
}

void AdFacade::EnqueueInterstitialRequest() {
    EnqueueAdRequest(std::make_shared<RequestContainer>(RequestType::Interstitial));
}

// Requests each slot held since the last run and empties the list. Several timers may be pending
// at once: the first to fire takes all the slots, and a later one that finds the list empty does
// nothing.
void AdFacade::EnqueueRewardedRequest() {
    const std::vector<int> slots = std::move(tempAdSlots);
    tempAdSlots.clear();
    for (int slot : slots)
        EnqueueAdRequest(std::make_shared<RequestContainer>(RequestType::Rewarded, slot));
}

void AdFacade::EnqueueAdRequest(std::shared_ptr<RequestContainer> request) {
    if (std::find(adRequestQueue.begin(), adRequestQueue.end(), request) != adRequestQueue.end()) return;
    adRequestQueue.push_back(std::move(request));
    // One running QueueRoutine serves the whole queue, so a new one is started only when none is
    // marked as working.
    if (!requestingAds) StartRoutine(QueueRoutine(), "QueueRoutine");
}

// Handles one request at a time: it starts the fetch, waits until the ad is loaded or
// `secondsForRequestTimeout` has passed, then pauses before the next. A request that times out is
// dropped, not put back; new attempts come from the failure handlers. Requests added while it
// waits are still served, because the loop checks the queue again after each pause.
engine::Routine AdFacade::QueueRoutine() {
    requestingAds = true;
    co_await engine::WaitFrame{};
    while (!adRequestQueue.empty()) {
        // The request is copied because the routine suspends several times while using it. The
        // original stays at the front until it is done, which is how GetDebugString can show what
        // is being worked on.
        const RequestContainer head = *adRequestQueue.front();
        float timeLeft = secondsForRequestTimeout;
        if (adSetter && head.requestType == RequestType::Interstitial) {
            adSetter->FetchInterstitial();
            while (timeLeft > 0.0f && !adSetter->IsInterstitialLoaded()) {
                timeLeft -= engine::Time::UnscaledDeltaTime();
                co_await engine::WaitFrame{};
            }
        } else if (adSetter && head.requestType == RequestType::Rewarded) {
            adSetter->FetchRewardedVideo(head.adSlot);
            while (timeLeft > 0.0f && !adSetter->IsRewardedVideoLoaded(head.adSlot)) {
                timeLeft -= engine::Time::UnscaledDeltaTime();
                co_await engine::WaitFrame{};
            }
        }
        adRequestQueue.erase(adRequestQueue.begin());
        engine::WaitRealSeconds pause{secondsBetweenQueuedRequests};
        co_await pause;
    }
    requestingAds = false;
}

bool AdFacade::IsInterstitialReady() const {
    return IsConfigReadyOrTimedOut() && adSetterInitialized && IsConnected() &&
           adSetter->IsInterstitialLoaded();
}

// True means that the request went to the network, not that an ad appeared; that becomes known
// only through the dismissed or show-failed event.
bool AdFacade::ShowInterstitial() {
    if (!IsConnected() || !adSetter) return false;
    adSetter->ShowInterstitial();
    return true;
}

bool AdFacade::IsRewardedVideoReady(int adSlot) {
    return IsConfigReadyOrTimedOut() && adSetterInitialized && IsConnected() &&
           adSetter->IsRewardedVideoLoaded(adSlot);
}

void AdFacade::ShowRewardedVideo(int adSlot) {
    if (!IsConnected() || !adSetterInitialized) return;
    adSetter->ShowRewardedVideo(adSlot);
    BeginShow(PendingShow::Rewarded);
}

bool AdFacade::CanShowInGameInterstitial(const std::string& trigger) const {
    const AdConfigHandler* handler = configHandler.Get();
    return AdsEnabled() && adSetterInitialized && handler && handler->CanShowIngameInterstitial(trigger) &&
           IsConnected() && IsInterstitialReady();
}

bool AdFacade::ShowInGameInterstitial(const std::string& trigger) {
    if (!CanShowInGameInterstitial(trigger) || !ShowInterstitial()) return false;
    BeginShow(PendingShow::Ingame);
    return true;
}

// The same conditions as CanShowInGameInterstitial except that no ad has to be loaded yet, for
// callers that are willing to wait for one to be fetched.
bool AdFacade::CanFetchToShowInGameInterstitial(const std::string& trigger) const {
    const AdConfigHandler* handler = configHandler.Get();
    return AdsEnabled() && adSetterInitialized && handler && handler->CanShowIngameInterstitial(trigger) &&
           IsConnected();
}

// Skips the trigger and counter rules but still records an in-game show, so closing it resets the
// counters as usual.
bool AdFacade::ShowInGameInterstitialNoConfig() {
    if (!AdsEnabled() || !adSetterInitialized || !IsConnected() || !IsInterstitialReady()) return false;
    if (!ShowInterstitial()) return false;
    BeginShow(PendingShow::Ingame);
    return true;
}

// Counters move only for an ad that really showed: the reset or decrement waits for the close, and a show
// that fails (or never reports) changes nothing.
void AdFacade::BeginShow(PendingShow kind) {
    // Only one show is tracked, so a new one replaces the record of the last. The start time is
    // what CheckWatchdog measures from.
    pendingShow = kind;
    showStartedAt = engine::Time::RealSinceStartup();
}

// Settles the recorded show. `pendingShow` is cleared before the handler is called and also when
// nothing was shown, so a second closing event for the same show finds None and cannot count it
// twice.
void AdFacade::EndShow(bool showed) {
    const PendingShow kind = pendingShow;
    pendingShow = PendingShow::None;
    AdConfigHandler* handler = configHandler.Get();
    if (!showed || !handler) return;
    switch (kind) {
        case PendingShow::Entry:
            ++shown.entry;
            handler->ResetCountersOnEntryShow();
            break;
        case PendingShow::Ingame:
            ++shown.interstitials;
            handler->ResetCountersOnIngameShow();
            handler->firstGameInterstitialShown = true;
            break;
        case PendingShow::Rewarded:
            ++shown.rewarded;
            handler->DecrementCountersOnVideoShow();
            break;
        case PendingShow::None:
            break;
    }
}

// Without this, a network that never reports back would leave the show pending for good. Giving up
// goes through the ordinary failure handlers, so input is unblocked where needed, a new request is
// scheduled and listeners are told. If the dismissal arrives after that, it moves no counters.
void AdFacade::CheckWatchdog() {
    if (pendingShow == PendingShow::None) return;
    if (engine::Time::RealSinceStartup() - showStartedAt < showWatchdogSeconds) return;
    Logger::LogError(LogTag, "The network never reported the end of a show; giving it up");
    if (pendingShow == PendingShow::Rewarded)
        RewardedVideoShowFailed("");
    else
        InterstitialShowFailed();
}

void AdFacade::IncrementCountersForTrigger(const std::string& triggerName, int amount) {
    if (AdConfigHandler* handler = configHandler.Get())
        handler->IncrementCountersForTrigger(triggerName, amount);
}

int AdFacade::GetCounterValue(const std::string& name) const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler ? handler->GetCounterValue(name) : 0;
}

int AdFacade::GetSnrIngameTimeout() const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler ? handler->config.snrIngameTimeout : 0;
}

int AdFacade::GetSnrRewardedTimeout() const {
    const AdConfigHandler* handler = configHandler.Get();
    return handler ? handler->config.snrRewardedTimeout : 0;
}

std::optional<std::string> AdFacade::GetRewardedVideoAdUnitId(int adSlot) const {
    return AdParameters::GetRewardedVideoAdUnitId(adSlot);
}

int AdFacade::GetRewardedVideoAdSlot(const std::string& adUnitId) const {
    return AdParameters::GetRewardedVideoAdSlot(adUnitId);
}

void AdFacade::CreateStandardBanner() {
    StartRoutine(BannerRoutine(), "BannerRoutine");
}

engine::Routine AdFacade::BannerRoutine() {
    engine::WaitUntil ready{[this] { return IsConfigReadyOrTimedOut() && adSetterInitialized; }};
    co_await ready;
    RequestBanner();
}

void AdFacade::RequestBanner() {
    if (AdsEnabled() && adSetter) adSetter->LoadBanner();
}

void AdFacade::DestroyBanner() {
    if (adSetter) adSetter->DestroyBanner();
}

// Only stores the two functions; Init hands them to the handler, so a call made after Init does
// not reach it.
void AdFacade::SetCustomPrefsMethods(std::function<void(const std::string&, const std::string&)> save,
                                     std::function<std::string(const std::string&)> load) {
    isUsingCustomPrefs = true;
    customSaveDelegate = std::move(save);
    customLoadDelegate = std::move(load);
}

// Does the loading that Init put off for custom storage. With the built-in storage Init has
// already loaded and counted the session, so returning early keeps it from being counted twice.
void AdFacade::MarkCustomPrefsReady() {
    AdConfigHandler* handler = configHandler.Get();
    if (!handler) return;
    handler->prefsReady = true;
    if (!isUsingCustomPrefs) return;
    handler->LoadAdPrefs();
    handler->IncrementSessionCounter();
}

// Has an effect only when the parameters say to wait for an address. An empty one, or one
// containing white space, is not passed on, but the downloader is started all the same, so
// start-up does not stay waiting for it.
void AdFacade::SetConfigUrl(const std::string& url) {
    if (!AdParameters::current.waitForConfigUrl) return;
    AdConfigHandler* handler = configHandler.Get();
    if (!handler) return;
    const bool wellFormed = !url.empty() && url.find_first_of(" \t\r\n") == std::string::npos;
    if (wellFormed) handler->SetConfigUrl(url);
    handler->StartDownloader();
}

void AdFacade::SetTestMode(bool option) {
    // Only the two test switches change; the ids and callbacks of the running start-up stay.
    AdParameters::current.debugAdsEnabled = option;
    AdParameters::current.logsEnabled = option;
    Internal::AdUtils::SetDebugAdsSettings();
}

bool AdFacade::IsTestMode() {
    return AdParameters::current.debugAdsEnabled;
}

void AdFacade::SetMaxAdContentRating(AdHelper::AdContentFiltering rating) {
    AdHelper::SetAdContentFilteringVal(rating);
    RefreshSubConfig();
}

// Gives control back to the player after a rewarded video. `clearSkip` is false when the player
// merely leaves the application, which keeps the skip flag as it was.
void AdFacade::UnblockInput(bool clearSkip) {
    Global::disableInput = false;
    if (clearSkip) Global::flag_skip_bonus = false;
}

// Remembers the slot for the next timed EnqueueRewardedRequest. Slots already waiting are not
// added again, so a failure and a dismissal in quick succession lead to one request.
void AdFacade::HoldSlot(const std::string& id) {
    const int slot = AdParameters::GetRewardedVideoAdSlot(id);
    if (std::find(tempAdSlots.begin(), tempAdSlots.end(), slot) == tempAdSlots.end())
        tempAdSlots.push_back(slot);
}

// The subscriptions are keyed by this object, and their functions capture it, so OnDestroy must
// remove them under the same key. `listening` prevents a second set, which would handle each event
// twice.
void AdFacade::ListenForEvents() {
    if (listening) return;
    listening = true;
    const void* key = this;
    AdsListener::onBannerReceivedEvent.Subscribe(key, [this] { BannerReceived(); });
    AdsListener::onBannerReceiveFailedEvent.Subscribe(key, [this] { BannerReceiveFailed(); });
    AdsListener::onBannerClickedEvent.Subscribe(key, [this] { BannerClicked(); });
    AdsListener::onBannerHideEvent.Subscribe(key, [this] { BannerCollapsed(); });
    AdsListener::onInterstitialReceivedEvent.Subscribe(key, [this] { InterstitialReceived(); });
    AdsListener::onInterstitialReceiveFailedEvent.Subscribe(key, [this] { InterstitialReceiveFailed(); });
    AdsListener::onInterstitialShownEvent.Subscribe(key, [this] { InterstitialShown(); });
    AdsListener::onInterstitialClickedEvent.Subscribe(key, [this] { InterstitialClicked(); });
    AdsListener::onInterstitialDismissedEvent.Subscribe(key, [this] { InterstitialDismissed(); });
    AdsListener::onInterstitialShowFailedEvent.Subscribe(key, [this] { InterstitialShowFailed(); });
    AdsListener::onRewardedVideoReceivedEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoReceived(id); });
    AdsListener::onRewardedVideoReceiveFailedEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoReceiveFailed(id); });
    AdsListener::onRewardedVideoShownEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoShown(id); });
    AdsListener::onRewardedVideoShowFailedEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoShowFailed(id); });
    AdsListener::onRewardedVideoReceivedRewardEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoReceivedReward(id); });
    AdsListener::onRewardedVideoFailedReceiveRewardEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoReceiveRewardFailed(id); });
    AdsListener::onRewardedVideoDismissedEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoDismissed(id); });
    AdsListener::onRewardedVideoLeavingApplicationEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoLeavingApp(id); });
    AdsListener::onRewardedVideoClickedEvent.Subscribe(
        key, [this](const std::string& id) { RewardedVideoClicked(id); });
}

void AdFacade::BannerReceived() {
    BannerReceivedEvent.Raise();
}

void AdFacade::BannerReceiveFailed() {
    // A retry that is already scheduled is left alone, so repeated failures do not pile up banner
    // requests.
    if (!IsInvoking("RequestBanner")) Invoke("RequestBanner", secondsToRequestBannerOnFail);
    BannerReceiveFailedEvent.Raise();
}

void AdFacade::BannerClicked() {
    BannerClickedEvent.Raise();
}
void AdFacade::BannerCollapsed() {
    BannerCollapsedEvent.Raise();
}
void AdFacade::InterstitialReceived() {
    InterstitialReceivedEvent.Raise();
}

void AdFacade::InterstitialReceiveFailed() {
    // A failed load also gives up the entry interstitial: the retry fetches for in-game use, and
    // IsInitialInterstitialCachedOrTimedOut stops waiting once the setter reports the switch.
    if (adSetter) adSetter->SwitchMainInterstitialToIngame();
    Invoke("EnqueueInterstitialRequest", secondsToRequestInterstitialOnFail);
    InterstitialReceiveFailedEvent.Raise();
}

void AdFacade::InterstitialShown() {
    InterstitialShownEvent.Raise();
}
void AdFacade::InterstitialClicked() {
    InterstitialClickedEvent.Raise();
}

void AdFacade::InterstitialDismissed() {
    // Checking the kind keeps an interstitial event from settling a rewarded show. The counters
    // are moved before the event is raised, so listeners already see the new values.
    if (pendingShow == PendingShow::Entry || pendingShow == PendingShow::Ingame) EndShow(true);
    if (adSetter) adSetter->SwitchMainInterstitialToIngame();
    Invoke("EnqueueInterstitialRequest", secondsToRequestInterstitialOnSuccess);
    InterstitialDismissedEvent.Raise();
}

// The show ends without touching the counters, and the next request waits for the failure delay
// instead of the success delay.
void AdFacade::InterstitialShowFailed() {
    if (pendingShow == PendingShow::Entry || pendingShow == PendingShow::Ingame) EndShow(false);
    Invoke("EnqueueInterstitialRequest", secondsToRequestInterstitialOnFail);
    InterstitialShowFailedEvent.Raise();
}

void AdFacade::RewardedVideoReceived(const std::string& id) {
    RewardedVideoReceivedEvent.Raise(id);
}

void AdFacade::RewardedVideoReceiveFailed(const std::string& id) {
    UnblockInput(true);
    HoldSlot(id);
    Invoke("EnqueueRewardedRequest", secondsToRequestVideoAdOnFail);
    RewardedVideoReceiveFailedEvent.Raise(id);
}

void AdFacade::RewardedVideoShown(const std::string& id) {
    RewardedVideoShownEvent.Raise(id);
}

void AdFacade::RewardedVideoShowFailed(const std::string& id) {
    if (pendingShow == PendingShow::Rewarded) EndShow(false);
    UnblockInput(true);
    HoldSlot(id);
    Invoke("EnqueueRewardedRequest", secondsToRequestVideoAdOnFail);
    RewardedVideoFailedToPlayEvent.Raise(id);
}

// Earning the reward and closing the video are counted apart: this adds to `rewardsEarned`, while
// the counters and `shown.rewarded` wait for the dismissal.
void AdFacade::RewardedVideoReceivedReward(const std::string& id) {
    ++shown.rewardsEarned;
    RewardedVideoReceivedRewardEvent.Raise(id);
}

void AdFacade::RewardedVideoReceiveRewardFailed(const std::string& id) {
    UnblockInput(true);
    RewardedVideoReceiveRewardFailedEvent.Raise(id);
}

// Closing the video counts as a show whether or not a reward was given. The slot is then held and
// fetched again after the success delay.
void AdFacade::RewardedVideoDismissed(const std::string& id) {
    if (pendingShow == PendingShow::Rewarded) EndShow(true);
    UnblockInput(true);
    HoldSlot(id);
    Invoke("EnqueueRewardedRequest", secondsToRequestVideoAdOnSuccess);
    RewardedVideoDismissedEvent.Raise(id);
}

void AdFacade::RewardedVideoLeavingApp(const std::string& id) {
    UnblockInput(false);
    RewardedVideoLeavingAppEvent.Raise(id);
}

void AdFacade::RewardedVideoClicked(const std::string& id) {
    RewardedVideoClickedEvent.Raise(id);
}

void AdFacade::Update() {
    if (adSetter) adSetter->Update();
    CheckWatchdog();
}

void AdFacade::OnApplicationPause(bool paused) {
    if (adSetter) adSetter->OnApplicationPause(paused);
}

// Unsubscribes first, because the event objects are static and outlive this component; a handler
// left behind would call into a destroyed object. The module is released only if one was obtained,
// and clearing the pointer and the flag makes later queries answer false.
void AdFacade::OnDestroy() {
    OnDestroyInternal();
    if (listening) {
        const void* key = this;
        for (auto* event :
             {&AdsListener::onBannerReceivedEvent, &AdsListener::onBannerReceiveFailedEvent,
              &AdsListener::onBannerClickedEvent, &AdsListener::onBannerHideEvent,
              &AdsListener::onInterstitialReceivedEvent, &AdsListener::onInterstitialReceiveFailedEvent,
              &AdsListener::onInterstitialShownEvent, &AdsListener::onInterstitialClickedEvent,
              &AdsListener::onInterstitialDismissedEvent, &AdsListener::onInterstitialShowFailedEvent})
            event->Unsubscribe(key);
        for (auto* event :
             {&AdsListener::onRewardedVideoReceivedEvent, &AdsListener::onRewardedVideoReceiveFailedEvent,
              &AdsListener::onRewardedVideoShownEvent, &AdsListener::onRewardedVideoShowFailedEvent,
              &AdsListener::onRewardedVideoReceivedRewardEvent,
              &AdsListener::onRewardedVideoFailedReceiveRewardEvent,
              &AdsListener::onRewardedVideoDismissedEvent,
              &AdsListener::onRewardedVideoLeavingApplicationEvent,
              &AdsListener::onRewardedVideoClickedEvent})
            event->Unsubscribe(key);
        listening = false;
    }
    if (adSetter) ModuleManager::Release();
    adSetter = nullptr;
    adSetterInitialized = false;
}

// Can be called at any stage of start-up: a missing handler, downloader or setter leaves out its
// part or prints a placeholder.
std::string AdFacade::GetDebugString() const {
    const AdConfigHandler* handler = configHandler.Get();
    const Internal::AdConfigDownloader* downloader = handler ? handler->Downloader() : nullptr;
    std::string text =
        std::string("\nConfig valid: ") + Bool(handler != nullptr) +
        "\n-------------\nDownloader info:" + (downloader ? downloader->GetDebugString(false) : "-") +
        "\nDevice locale: " + (handler ? handler->currentLocale : "") + "\n-------------\n";
    if (handler) {
        text += "Config ad source: " + handler->config.mediationSwitch.value_or("") +
                "\nConfig appVersionNoAds: ";
        for (int code : handler->config.appVersionNoAds)
            text += std::to_string(code) + ", ";
        text += "\nAd Content Filtering: " + handler->config.maxAdContentRating.value_or("") +
                "\n-------------\n";
    }
    text += "Timeouts: R" + std::to_string(downloader ? downloader->RemoteTimeoutLeft() : 0.0f) + " | S" +
            std::to_string(snrTimeoutLeft) + " | P" + std::to_string(customPrefsTimeoutLeft);
    text += std::string("\nVersion blacklisted: ") + Bool(AdHelper::currentAppVersionNoAds) +
            "\nAds enabled: " + Bool(AdsEnabled()) + "\nUses mock ads: " + Bool(UsesMockAds()) +
            "\nRequesting ready: " + Bool(isRequestingReady) +
            " | Delayed: " + Bool(AdParameters::current.delayInitialRequests) + "\n-------------\n";
    if (handler) text += handler->GetDebugString() + "\n-------------\n";
    if (adSetterInitialized) text += adSetter->GetDebugString();
    text += "\n-------------\nRequest queue:";
    if (adRequestQueue.empty()) return text + "-";
    auto describe = [](const RequestContainer& r) {
        return r.requestType == RequestType::Interstitial ? std::string("Interstitial")
                                                          : "Rewarded " + std::to_string(r.adSlot);
    };
    // While the queue is being worked on, its front entry is the request in progress, so the list
    // of waiting ones below begins at index 1.
    if (requestingAds) text += "Working (" + describe(*adRequestQueue.front()) + ") | ";
    text += "Queued: ";
    for (std::size_t i = 1; i < adRequestQueue.size(); ++i)
        text += describe(*adRequestQueue[i]) + ", ";
    return text;
}

const engine::MethodTable& AdFacade::Methods() const {
    // Invoke and IsInvoking find methods by text, so a method that is called after a delay must be
    // listed here under exactly the name used in those calls.
    static const auto table = engine::MethodTable::Of<AdFacade>({
        {"EnqueueInterstitialRequest", &AdFacade::EnqueueInterstitialRequest},
        {"EnqueueRewardedRequest", &AdFacade::EnqueueRewardedRequest},
        {"RequestBanner", &AdFacade::RequestBanner},
    });
    return table;
}

}  // namespace Zarn::Ads
