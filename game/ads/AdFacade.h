/*
 * Declares one engine component that carries ad work from start-up through request, show and
 * reward. A derived class supplies the public Init() and hands its AdParameters to the protected
 * overload. From then on the work is split between multi-step routines, per-frame hooks and
 * private handlers, one for each kind of ad report. They meet in the members at the end of the
 * class: the module pointer and its flags, the request queue, and the one pending show with its
 * start time. That state belongs to the instance, while the events and the mock and watchdog
 * settings are static and shared by the whole program.
 */
#pragma once
// The working part of the ad facade, shared by every AdManagerBase<T>: start-up behind the configuration and
// the age gate, readiness for the loader, the entry interstitial, one request queue that loads one ad at a
// time, the show decisions per trigger and slot, and the 22 static events. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ads/AdHelper.h"
#include "game/ads/AdParameters.h"

namespace Zarn::Ads {

// Forward declarations are enough here because the header uses these types only as pointers and as
// Ref arguments. A source file that calls into them has to include their own headers.
class AgeTagManager;

namespace Internal {
class AdConfigHandler;
class AdsListener;
class IAdSetter;
}  // namespace Internal

class AdFacade : public engine::Component {
public:
    enum class RequestType { Interstitial = 0, Rewarded = 1 };
    struct RequestContainer {
        RequestType requestType;
        int adSlot;
        // The slot defaults to 0, which is also an ordinary slot number, so requestType has to be
        // read before adSlot is given a meaning. The constructor is explicit so that a bare
        // RequestType can't turn into a request unnoticed.
        explicit RequestContainer(RequestType type, int slot = 0) : requestType(type), adSlot(slot) {}
    };
    // What this run has shown, for the script's state line.
    struct ShownCounts {
        int entry = 0;
        int interstitials = 0;
        int rewarded = 0;
        int rewardsEarned = 0;
    };

    using PlainEvent = engine::Event<>;
    using IdEvent = engine::Event<const std::string&>;
    using FlagEvent = engine::Event<bool>;

    static inline const std::string DorEdoVersion = "v3.0.0b";
    static inline const std::string LogTag = "[AdManagerBase] ";
    static inline const std::string InterstitialTrigger = "trigger_interstitial";
    static inline const std::string GameplayCounterTrigger = "counter_gameplay";
    // The developer's module instead of a network (--ads mock).
    static inline bool useMockAds = false;
    // A show that reports neither a close nor a failure in this many real seconds is given up.
    static inline float showWatchdogSeconds = 120.0f;

    // These are static members, so code can subscribe before a facade exists, and one subscription
    // list per event serves every facade type. The rewarded events carry a string id because
    // several slots can be in play, while banner and interstitial events need no argument.
    static inline PlainEvent BannerReceivedEvent;
    static inline PlainEvent BannerReceiveFailedEvent;
    static inline PlainEvent BannerClickedEvent;
    static inline PlainEvent BannerExpandedEvent;
    static inline PlainEvent BannerCollapsedEvent;
    static inline PlainEvent InterstitialReceivedEvent;
    static inline PlainEvent InterstitialReceiveFailedEvent;
    static inline PlainEvent InterstitialShownEvent;
    static inline PlainEvent InterstitialClickedEvent;
    static inline PlainEvent InterstitialDismissedEvent;
    static inline PlainEvent InterstitialShowFailedEvent;
    static inline IdEvent RewardedVideoReceivedEvent;
    static inline IdEvent RewardedVideoReceiveFailedEvent;
    static inline IdEvent RewardedVideoShownEvent;
    static inline IdEvent RewardedVideoFailedToPlayEvent;
    static inline IdEvent RewardedVideoReceivedRewardEvent;
    static inline IdEvent RewardedVideoReceiveRewardFailedEvent;
    static inline IdEvent RewardedVideoDismissedEvent;
    static inline IdEvent RewardedVideoLeavingAppEvent;
    static inline IdEvent RewardedVideoClickedEvent;
    static inline FlagEvent NetworkStateChangedEvent;
    static inline FlagEvent OnApplicationPauseEvent;

    float InitProgress = 0.0f;
    std::string mockLocale = "en-GB";
    // These delays are instance fields, so a facade can be tuned without touching another. With
    // the defaults, the wait named for failure is five times the one for success, 10 against 2
    // seconds.
    float secondsToRequestInterstitialOnSuccess = 2.0f;
    float secondsToRequestInterstitialOnFail = 10.0f;
    float secondsToRequestVideoAdOnSuccess = 2.0f;
    float secondsToRequestVideoAdOnFail = 10.0f;
    float secondsToRequestBannerOnFail = 10.0f;
    float secondsForRequestTimeout = 3.0f;
    float secondsBetweenQueuedRequests = 1.0f;

    virtual void Init() = 0;
    virtual bool AdsEnabled() const;
    virtual bool IsRewardedVideoReady(int adSlot);
    virtual void ShowRewardedVideo(int adSlot);

    // The loader's calls, in this order.
    void MarkSceneLoaded();
    bool IsInitFinished() const;
    bool CanShowEntryInterstitial() const;
    bool TryShowEntryInterstitial();
    void MarkLoaderFinished();

    bool IsReadyForRequests() const;
    void StartDelayedRequests();
    bool IsInterstitialReady() const;
    bool CanShowInGameInterstitial(const std::string& trigger) const;
    bool ShowInGameInterstitial(const std::string& trigger);
    bool CanFetchToShowInGameInterstitial(const std::string& trigger) const;
    bool ShowInGameInterstitialNoConfig();
    void IncrementCountersForTrigger(const std::string& triggerName, int amount);
    int GetCounterValue(const std::string& name) const;
    int GetSnrIngameTimeout() const;
    int GetSnrRewardedTimeout() const;
    // The optional result lets a slot have no ad unit, so test it before use. The reverse lookup
    // returns a plain int and has no such empty state.
    std::optional<std::string> GetRewardedVideoAdUnitId(int adSlot) const;
    int GetRewardedVideoAdSlot(const std::string& adUnitId) const;
    void CreateStandardBanner();
    void DestroyBanner();

    void SetCustomPrefsMethods(std::function<void(const std::string&, const std::string&)> save,
                               std::function<std::string(const std::string&)> load);
    void MarkCustomPrefsReady();
    void SetConfigUrl(const std::string& url);
    static void SetTestMode(bool option);
    static bool IsTestMode();
    void SetMaxAdContentRating(AdHelper::AdContentFiltering rating);
    bool IsAgeTagManagerReady() const { return ageTagReady; }
    std::string GetDebugString() const;

    // For the state line and tests.
    Internal::AdConfigHandler* ConfigHandler() const;
    // The pointer comes back as stored, null at the start. A non-null module isn't necessarily
    // initialized; IsModuleInitialized() reports that separately.
    Internal::IAdSetter* Module() const { return adSetter; }
    bool IsModuleInitialized() const { return adSetterInitialized; }
    bool UsesMockAds() const;
    // Returns a reference to the live counters, so later shows change what the holder sees, and it
    // must not outlive the facade.
    const ShownCounts& Shown() const { return shown; }
    std::size_t QueuedRequests() const { return adRequestQueue.size(); }
    // Returns a copy, so a caller can loop over the slots while the facade changes its own list.
    std::vector<int> PendingRewardedSlots() const { return tempAdSlots; }

    const engine::MethodTable& Methods() const override;

protected:
    // A class that declares its own Init() hides this overload by name, so the call there needs
    // the qualified form, AdFacade::Init(parameters), or a using-declaration.
    void Init(AdParameters adParameters);
    virtual void ListenForEvents();
    // The base version is empty, so an override has nothing to call back into. That is not so for
    // OnDestroy() below.
    virtual void OnDestroyInternal() {}
    // The facade has its own work in these three overrides. A derived class that overrides one
    // replaces that work unless it calls the AdFacade version too.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // Entry and in-game interstitials report through the same handlers, which take no argument, so
    // this value is what can tell the two apart. Being one value and not a set of flags, it can
    // describe just one show at a time.
    enum class PendingShow { None, Entry, Ingame, Rewarded };

    engine::Routine WaitingSetup();
    engine::Routine TimeoutRoutine();
    engine::Routine QueueRoutine();
    engine::Routine BannerRoutine();
    void SetConfig();
    void CheckESRB();
    void RefreshSubConfig();
    void InitAdMediationSource();
    std::string GetCurrentLocale() const;
    // False as well while AdParameters::current has no isConnected callback, because AdHelper
    // treats a missing test as offline.
    bool IsConnected() const { return AdHelper::IsConnected(); }
    bool IsConfigReadyOrTimedOut() const;
    bool IsInitialInterstitialCachedOrTimedOut() const;
    bool ArePrefsReadyOrTimedOut() const;
    bool ShowInterstitial();
    void RequestInitialAds();
    void EnqueueInterstitialRequest();
    void EnqueueRewardedRequest();
    void EnqueueAdRequest(std::shared_ptr<RequestContainer> request);
    void RequestBanner();
    void UnblockInput(bool clearSkip);
    void HoldSlot(const std::string& id);
    void BeginShow(PendingShow kind);
    void EndShow(bool showed);
    void CheckWatchdog();

    void BannerReceived();
    void BannerReceiveFailed();
    void BannerClicked();
    void BannerCollapsed();
    void InterstitialReceived();
    void InterstitialReceiveFailed();
    void InterstitialShown();
    void InterstitialClicked();
    void InterstitialDismissed();
    void InterstitialShowFailed();
    void RewardedVideoReceived(const std::string& id);
    void RewardedVideoReceiveFailed(const std::string& id);
    void RewardedVideoShown(const std::string& id);
    void RewardedVideoShowFailed(const std::string& id);
    void RewardedVideoReceivedReward(const std::string& id);
    void RewardedVideoReceiveRewardFailed(const std::string& id);
    void RewardedVideoDismissed(const std::string& id);
    void RewardedVideoLeavingApp(const std::string& id);
    void RewardedVideoClicked(const std::string& id);

    Internal::IAdSetter* adSetter = nullptr;
    bool adSetterInitialized = false;
    bool ageTagReady = false;
    engine::Ref<AgeTagManager> ageTagManager;
    engine::Ref<Internal::AdConfigHandler> configHandler;
    engine::Ref<Internal::AdsListener> relay;
    std::string bannerAdUnitId;
    bool isUsingCustomPrefs = false;
    // Both delegates start empty, and calling an empty std::function throws
    // std::bad_function_call, so check before use. Whatever a stored callable captures by
    // reference has to live as long as the facade keeps it.
    std::function<void(const std::string&, const std::string&)> customSaveDelegate;
    std::function<std::string(const std::string&)> customLoadDelegate;
    float snrTimeoutLeft = 0.0f;
    float customPrefsTimeoutLeft = 0.0f;
    bool isRequestingReady = false;
    bool triedDelayedRequestsWithNoSetter = false;
    bool listening = false;
    bool sceneLoadedMarked = false;
    // Shared pointers let code that works on a request keep it valid after the entry has left the
    // vector or the vector has reallocated.
    std::vector<std::shared_ptr<RequestContainer>> adRequestQueue;
    bool requestingAds = false;
    std::vector<int> tempAdSlots;
    PendingShow pendingShow = PendingShow::None;
    // The initial 0.0 looks like any other time, so pendingShow, not this field, tells whether a
    // show is open.
    double showStartedAt = 0.0;
    ShownCounts shown;
};

}  // namespace Zarn::Ads
