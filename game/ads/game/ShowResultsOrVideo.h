#pragma once
// Opens the window of the play mode at a race's end (after the revive offer was declined or used up): the
// daily-race bonus window, the story summary or the result window.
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

    void Show();
    void ShowResults();

    const engine::MethodTable& Methods() const override;
};
