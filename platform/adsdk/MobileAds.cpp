/*
 * Simulates start-up, full-screen ads and banners. Loads and shows keep their flags in a State
 * shared with the work posted to the SDK thread, and that thread raises the events itself, so
 * listeners do not run on the main thread. A full-screen ad must have been filled by LoadAd before
 * Show does anything, and a show spends it, so LoadAd is needed again. Posted work holds the
 * State, which keeps it alive after the ad object is gone.
 */
#include "platform/adsdk/MobileAds.h"

#include <atomic>
#include <mutex>

#include "platform/adsdk/AdPage.h"
#include "platform/adsdk/Answer.h"
#include "platform/adsdk/Runtime.h"

namespace platform::adsdk::admob {

namespace {

std::mutex configMutex;
RequestConfiguration requestConfiguration;
std::atomic<bool> initialized{false};

// How long the SDK takes to tell of a close, a reward or a failed show.
constexpr double kReportSeconds = 0.05;
// With late rewards the reward comes this long after the close: past a few frames, within a second.
constexpr double kLateRewardSeconds = 0.5;

SdkThread& Thread() {
    return Runtime::Current().MobileAdsThread();
}

}  // namespace

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(configMutex);
    requestConfiguration = configuration;
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    std::lock_guard lock(configMutex);
    return requestConfiguration;
}

void MobileAds::Initialize(std::function<void()> onComplete) {
    Thread().Post(0.2, [onComplete = std::move(onComplete)] {
        // Set before the completion runs, so IsInitialized is already true inside it.
        initialized = true;
        if (onComplete) onComplete();
    });
}

bool MobileAds::IsInitialized() {
    return initialized;
}

struct FullScreenAd::State {
    std::string adUnitId;
    bool rewarded = false;
    // Written on the SDK thread, read on the main one.
    std::atomic<bool> loaded{false};
    std::atomic<bool> loading{false};
    // Not set back once true: LoadAd and Show then return at once, and a pending load ends without
    // an event.
    std::atomic<bool> destroyed{false};
    FullScreenAdEvents events;
};

FullScreenAd::FullScreenAd(std::string adUnitId, bool rewarded) : state_(std::make_shared<State>()) {
    state_->adUnitId = std::move(adUnitId);
    state_->rewarded = rewarded;
}

FullScreenAd::~FullScreenAd() {
    state_->destroyed = true;
}

FullScreenAdEvents& FullScreenAd::Events() {
    return state_->events;
}

const std::string& FullScreenAd::AdUnitId() const {
    return state_->adUnitId;
}

bool FullScreenAd::IsLoaded() const {
    return state_->loaded;
}

void FullScreenAd::Destroy() {
    state_->destroyed = true;
    state_->loaded = false;
}

void FullScreenAd::LoadAd() {
    // The exchange comes last, so a destroyed or loaded ad is not marked as loading; a second call
    // during a load returns here.
    if (state_->destroyed || state_->loaded || state_->loading.exchange(true)) return;
    std::shared_ptr<State> state = state_;
    const bool fills = GetAnswer() != Answer::nofill;
    Thread().Post(LoadSeconds(state->rewarded), [state, fills] {
        // Cleared before the events, so a listener told of a failure may call LoadAd at once.
        state->loading = false;
        if (state->destroyed) return;
        if (fills) {
            state->loaded = true;
            state->events.OnAdLoaded.Raise();
        } else {
            // Listeners get a pointer to this local, valid only during the call; one that needs
            // the error later must copy it.
            const AdError error{3, "No fill"};
            state->events.OnAdFailedToLoad.Raise(&error);
        }
    });
}

void FullScreenAd::Show() {
    std::shared_ptr<State> state = state_;
    // Without a loaded ad the call does nothing and raises no event.
    if (state->destroyed || !state->loaded) return;
    // A shown ad is spent, whatever the page does next.
    state->loaded = false;
    const Answer answer = GetAnswer();
    if (answer == Answer::fail) {
        Thread().Post(kReportSeconds, [state] {
            const AdError error{1, "The ad could not be shown"};
            state->events.OnAdFailedToShow.Raise(error);
        });
        return;
    }
    AdPage::Info page;
    page.network = "AdMob";
    page.format = state->rewarded ? AdPage::Format::Rewarded : AdPage::Format::Interstitial;
    page.adUnit = state->adUnitId;
    page.lengthSeconds = state->rewarded ? 15.0 : 5.0;
    page.closeAfterSeconds = state->rewarded ? 5.0 : 3.0;
    // Gives 0 to 6, and the same number for one ad unit throughout a run.
    page.creative = static_cast<int>(std::hash<std::string>{}(state->adUnitId) % 7);
    const bool presented = AdPage::Present(page, [state, answer](bool watched) {
        // A rewarded page closed at 9 of its 15 s reports the close alone. Watched to the end, its
        // reward is due after 0.05 s, or with lateReward after 0.55 s, half a second behind the
        // close report.
        const bool late = answer == Answer::lateReward;
        if (state->rewarded && watched)
            Thread().Post(late ? kLateRewardSeconds + kReportSeconds : kReportSeconds,
                          [state] { state->events.OnUserEarnedReward.Raise("coins", 1.0); });
        Thread().Post(kReportSeconds, [state] { state->events.OnAdClosed.Raise(); });
    });
    // Another page was already up; the ad stays spent although it was not seen.
    if (!presented) {
        Thread().Post(kReportSeconds, [state] {
            const AdError error{2, "Another ad is showing"};
            state->events.OnAdFailedToShow.Raise(error);
        });
        return;
    }
    Thread().Post(kReportSeconds, [state] { state->events.OnAdOpening.Raise(); });
}

struct BannerView::State {
    std::string adUnitId;
    std::atomic<bool> loading{false};
    std::atomic<bool> visible{true};
    BannerEvents events;
};

BannerView::BannerView(std::string adUnitId, int, int, BannerPosition) : state_(std::make_shared<State>()) {
    state_->adUnitId = std::move(adUnitId);
}

BannerView::~BannerView() = default;

BannerView::BannerEvents& BannerView::Events() {
    return state_->events;
}

void BannerView::LoadAd() {
    // One load at a time: further calls return until the posted work clears the flag, just before
    // its event.
    if (state_->loading.exchange(true)) return;
    std::shared_ptr<State> state = state_;
    const bool fills = GetAnswer() != Answer::nofill;
    Thread().Post(LoadSeconds(false), [state, fills] {
        state->loading = false;
        if (fills) {
            state->events.OnAdLoaded.Raise();
        } else {
            const AdError error{3, "No fill"};
            state->events.OnAdFailedToLoad.Raise(&error);
        }
    });
}

void BannerView::Show() {
    // Show and Hide change only this flag; loading does not look at it.
    state_->visible = true;
}
void BannerView::Hide() {
    state_->visible = false;
}
bool BannerView::Visible() const {
    return state_->visible;
}

}  // namespace platform::adsdk::admob
