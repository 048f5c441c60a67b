#pragma once
// Opens the window of the play mode at a race's end (after the revive offer was declined or used up): the
// daily-race bonus window, the story summary or the result window. When the ad counters allow it, and the
// rating prompt is not due, an in-game interstitial plays first; the window opens when it closes, when it
// fails to show, or after `interstitialTimeoutSeconds` of real time, so a race end is never stuck.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ResultBonusWindow;
class ResultWindow;
class StageSummary;

class ShowResultsOrVideo : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<ResultWindow> _ResultWindow;
    engine::Ref<ResultBonusWindow> _ResultBonusWindow;
    engine::Ref<StageSummary> _StageSummary;

    static inline const std::string Trigger = "trigger_interstitial";
    float interstitialTimeoutSeconds = 20.0f;

    void Show();
    void ShowResults();

    const engine::MethodTable& Methods() const override;

protected:
    void OnDestroy() override;

private:
    void WatchedVideo();
    void StopWaiting();
    engine::Routine InterstitialTimeout();
    bool waitingForInterstitial = false;
};
