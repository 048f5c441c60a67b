/*
 * Chooses between an interstitial and the end-of-race window. Show subscribes to the ad events and
 * starts a timeout; whichever of dismissal, show failure or timeout comes first clears
 * waitingForInterstitial, and a later one finds it false and does nothing. With no ad to wait for,
 * Show goes straight to ShowResults, which picks the window from the global play mode.
 */
#include "game/ads/game/ShowResultsOrVideo.h"

#include "game/ads/game/AdManager.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceServices.h"
#include "game/race/ResultBonusWindow.h"
#include "game/race/ResultWindow.h"
#include "game/race/ReviveWindow.h"
#include "game/race/StageSummary.h"
#include "platform/prefs/Prefs.h"

const engine::MethodTable& ShowResultsOrVideo::Methods() const {
    static const auto table = engine::MethodTable::Of<ShowResultsOrVideo>({
        {"Show", &ShowResultsOrVideo::Show},
        {"ShowResults", &ShowResultsOrVideo::ShowResults},
    });
    return table;
}

void ShowResultsOrVideo::Show() {
    Global::canShowRater = true;
    AdManager* ads = AdManager::Existing();
    if (ads && ads->CanShowInGameInterstitial(Trigger) && !RaceServices::RaterCanShow()) {
        waitingForInterstitial = true;
        // The flag and both subscriptions are in place before the show call, so an event raised
        // from inside it is not missed.
        AdManager::InterstitialDismissedEvent.Subscribe(this, [this] { WatchedVideo(); });
        AdManager::InterstitialShowFailedEvent.Subscribe(this, [this] { WatchedVideo(); });
        if (ads->ShowInGameInterstitial(Trigger)) {
            StartRoutine(InterstitialTimeout(), "InterstitialTimeout");
            return;
        }
        // The show was refused, so the subscriptions go before the window opens and later
        // interstitials do not call back here.
        StopWaiting();
    }
    ShowResults();
}

void ShowResultsOrVideo::StopWaiting() {
    waitingForInterstitial = false;
    AdManager::InterstitialDismissedEvent.Unsubscribe(this);
    AdManager::InterstitialShowFailedEvent.Unsubscribe(this);
}

void ShowResultsOrVideo::WatchedVideo() {
    if (!waitingForInterstitial) return;
    StopWaiting();
    StopRoutine("InterstitialTimeout");
    ShowResults();
}

engine::Routine ShowResultsOrVideo::InterstitialTimeout() {
    // Real time keeps counting even while game time is paused or slowed.
    engine::WaitRealSeconds limit{interstitialTimeoutSeconds};
    co_await limit;
    if (!waitingForInterstitial) co_return;
    StopWaiting();
    ShowResults();
}

void ShowResultsOrVideo::OnDestroy() {
    // The events are static and their handlers capture `this`, so they must not outlive the
    // component.
    AdManager::InterstitialDismissedEvent.Unsubscribe(this);
    AdManager::InterstitialShowFailedEvent.Unsubscribe(this);
}

void ShowResultsOrVideo::ShowResults() {
    if (GameController* race = GameController::instance)
        if (PlayerCarControl* car = race->playerObj.Get()) car->GetObject().SetActive(false);
    // One window per end of race: the daily race is not a story stage, yet it has only its own window.
    if (Global::playModeType == Global::daily_race) {
        if (ResultBonusWindow* window = _ResultBonusWindow.Get()) window->Show();
    } else if (Global::isStoryMode) {
        // Written at each story race end, whether or not a summary window is attached.
        platform::Prefs::Current().SetInt(ReviveWindow::kFirstTutEnd, 1);
        if (StageSummary* summary = _StageSummary.Get()) summary->Show();
    } else if (ResultWindow* window = _ResultWindow.Get()) {
        window->Show();
    }
}
