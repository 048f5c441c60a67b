/*
 * Simulates the mediation plugin's loads and shows. A call picks its outcome from the state flags
 * and GetAnswer, then Report waits on the IronSource thread and raises the event on the main one.
 * Interstitials must be requested with loadInterstitial after init, while rewarded videos are
 * requested by init and again after a close or a failed presentation. Shown ads run on the shared
 * AdPage, whose close callback sends the closing events. The agent object holds no data;
 * everything is in State().
 */
#include "platform/adsdk/IronSource.h"

#include <atomic>
#include <mutex>

#include "platform/adsdk/AdPage.h"
#include "platform/adsdk/Answer.h"
#include "platform/adsdk/Runtime.h"

namespace platform::adsdk::ironsource {

namespace {

constexpr double kReportSeconds = 0.05;
constexpr double kLateRewardSeconds = 0.5;

// The mutex guards the consent, the metadata and the strings; the flags are atomics and are read
// without it.
struct AgentState {
    std::mutex mutex;
    // Empty until setConsent is called, so a refusal can be told from no answer.
    std::optional<bool> consent;
    std::map<std::string, std::string> metaData;
    std::string appKey;
    std::string lastPlacement;
    std::atomic<bool> interstitialReady{false};
    std::atomic<bool> interstitialLoading{false};
    std::atomic<bool> rewardedAvailable{false};
    std::atomic<bool> rewardedLoading{false};
    std::atomic<bool> initialized{false};
};

AgentState& State() {
    static AgentState state;
    return state;
}

// Decided on the SDK's thread, raised on the main one.
template <class Raise>
void Report(double delaySeconds, Raise raise) {
    // Taken at the call, so the delay and the event use the same runtime; it is captured by
    // reference and must outlive the wait.
    Runtime& runtime = Runtime::Current();
    runtime.IronSourceThread().Post(delaySeconds, [&runtime, raise] { runtime.PostToMainThread(raise); });
}

}  // namespace

IronSource& IronSource::Agent() {
    static IronSource agent;
    return agent;
}

void IronSource::setConsent(bool consent) {
    std::lock_guard lock(State().mutex);
    State().consent = consent;
}

void IronSource::setMetaData(const std::string& key, const std::string& value) {
    std::lock_guard lock(State().mutex);
    State().metaData[key] = value;
}

void IronSource::validateIntegration() {}

void IronSource::init(const std::string& appKey) {
    {
        std::lock_guard lock(State().mutex);
        State().appKey = appKey;
    }
    State().initialized = true;
    LoadRewardedVideo();
}

void IronSource::LoadRewardedVideo() {
    // nofill is tested before the exchange, so such a request does not leave the loading flag set;
    // it raises no event either. The exchange lets one load run at a time: a second call finds
    // true and returns.
    if (GetAnswer() == Answer::nofill || State().rewardedLoading.exchange(true)) return;
    Report(LoadSeconds(true), [] {
        State().rewardedLoading = false;
        State().rewardedAvailable = true;
        IronSourceEvents::onRewardedVideoAvailabilityChangedEvent.Raise(true);
    });
}

void IronSource::loadInterstitial() {
    // The exchange stands last, so the flag is set only when the SDK is initialized and no ad is
    // ready.
    if (!State().initialized || State().interstitialReady || State().interstitialLoading.exchange(true))
        return;
    // Fixed at the request: a change of answer during the wait does not alter this load.
    const bool fills = GetAnswer() != Answer::nofill;
    Report(LoadSeconds(false), [fills] {
        // Cleared ahead of the events, so a listener may call loadInterstitial again after a
        // failure.
        State().interstitialLoading = false;
        if (fills) {
            State().interstitialReady = true;
            IronSourceEvents::onInterstitialAdReadyEvent.Raise();
        } else {
            IronSourceEvents::onInterstitialAdLoadFailedEvent.Raise(IronSourceError{509, "No ads to show"});
        }
    });
}

bool IronSource::isInterstitialReady() const {
    return State().interstitialReady;
}

void IronSource::showInterstitial() {
    if (!State().interstitialReady) {
        Report(kReportSeconds, [] {
            IronSourceEvents::onInterstitialAdShowFailedEvent.Raise(IronSourceError{520, "No ad is ready"});
        });
        return;
    }
    // Spent before the page is tried, so a failed show also needs a new load.
    State().interstitialReady = false;
    AdPage::Info page;
    page.network = "IronSource";
    page.creative = 3;
    // With fail the condition stops before Present and no page opens; otherwise Present returns
    // false when another page is up. Both cases report a failed show. The callback ignores its
    // argument, because an interstitial has no reward to decide.
    if (GetAnswer() == Answer::fail || !AdPage::Present(page, [](bool) {
            Report(kReportSeconds, [] { IronSourceEvents::onInterstitialAdClosedEvent.Raise(); });
        })) {
        Report(kReportSeconds, [] {
            IronSourceEvents::onInterstitialAdShowFailedEvent.Raise(IronSourceError{520, "Show failed"});
        });
    }
}

bool IronSource::isRewardedVideoAvailable() const {
    return State().rewardedAvailable;
}

void IronSource::showRewardedVideo(const std::string& placementName) {
    {
        // Recorded before the availability check, so LastPlacement also names a show that was
        // turned down.
        std::lock_guard lock(State().mutex);
        State().lastPlacement = placementName;
    }
    if (!State().rewardedAvailable) {
        Report(kReportSeconds, [] {
            IronSourceEvents::onRewardedVideoAdShowFailedEvent.Raise(IronSourceError{1023, "No ads to show"});
        });
        return;
    }
    State().rewardedAvailable = false;
    Report(kReportSeconds, [] { IronSourceEvents::onRewardedVideoAvailabilityChangedEvent.Raise(false); });
    AdPage::Info page;
    page.network = "IronSource";
    page.format = AdPage::Format::Rewarded;
    page.adUnit = placementName;
    // The page can be closed from 5 s but is rewarded only from 15 s: a close at 8 s sends the
    // close event and no reward.
    page.lengthSeconds = 15.0;
    page.closeAfterSeconds = 5.0;
    page.creative = 5;
    // Copied once, so the close follows the answer that held at the show.
    const Answer answer = GetAnswer();
    const bool presented =
        answer != Answer::fail && AdPage::Present(page, [placementName, answer](bool watched) {
            // The real plugin may send the reward before or after the close; a late one comes after.
            const bool late = answer == Answer::lateReward;
            if (watched && !late)
                Report(kReportSeconds, [placementName] {
                    IronSourceEvents::onRewardedVideoAdRewardedEvent.Raise(placementName);
                });
            Report(kReportSeconds, [] { IronSourceEvents::onRewardedVideoAdClosedEvent.Raise(); });
            // The close is due after 0.05 s and the late reward after 0.55 s, half a second behind
            // it.
            if (watched && late)
                Report(kLateRewardSeconds + kReportSeconds, [placementName] {
                    IronSourceEvents::onRewardedVideoAdRewardedEvent.Raise(placementName);
                });
            Agent().LoadRewardedVideo();
        });
    if (!presented) {
        Report(kReportSeconds, [] {
            IronSourceEvents::onRewardedVideoAdShowFailedEvent.Raise(IronSourceError{1022, "Show failed"});
        });
        Agent().LoadRewardedVideo();
    }
}

void IronSource::loadBanner(int, int, bool) {
    // No loading flag guards banners, so each call posts an event of its own; the size and
    // position are ignored.
    const bool fills = GetAnswer() != Answer::nofill;
    Report(LoadSeconds(false), [fills] {
        if (fills)
            IronSourceEvents::onBannerAdLoadedEvent.Raise();
        else
            IronSourceEvents::onBannerAdLoadFailedEvent.Raise(IronSourceError{606, "No fill"});
    });
}

void IronSource::destroyBanner() {}
void IronSource::onApplicationPause(bool) {}

std::optional<bool> IronSource::Consent() const {
    std::lock_guard lock(State().mutex);
    return State().consent;
}

std::optional<std::string> IronSource::MetaData(const std::string& key) const {
    std::lock_guard lock(State().mutex);
    auto it = State().metaData.find(key);
    if (it == State().metaData.end()) return std::nullopt;
    return it->second;
}

std::string IronSource::AppKey() const {
    std::lock_guard lock(State().mutex);
    return State().appKey;
}

std::string IronSource::LastPlacement() const {
    std::lock_guard lock(State().mutex);
    return State().lastPlacement;
}

void IronSource::Reset() {
    std::lock_guard lock(State().mutex);
    State().consent.reset();
    State().metaData.clear();
    State().appKey.clear();
    State().lastPlacement.clear();
    State().interstitialReady = false;
    State().interstitialLoading = false;
    State().rewardedAvailable = false;
    State().rewardedLoading = false;
    State().initialized = false;
}

}  // namespace platform::adsdk::ironsource
