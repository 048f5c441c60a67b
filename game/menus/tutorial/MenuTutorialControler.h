#pragma once
// The menu tutorial of a first launch. Its first part leads a new player by pointing hands from the main
// menu to the garage, to the choice of the story, to the first stage on the map and its start button; its
// second part, back in the menu after that race, points at the garage's speed upgrade and the buy popup's
// confirmation. Progress is stored ("MenuTutorialProgress": 0 not started, 1 first part done, 2 finished);
// any launch after the first drops a tutorial left unfinished. Lives on an always-active object of the
// "MainMenu" scene, so that its routine is not stopped with a pane.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StageController;
class StageMenu;

class MenuTutorialControler : public engine::Component {
public:
    // The controller of the loaded menu scene; none outside it.
    static MenuTutorialControler* instance;

    // Set in the scene: the hints, each a child of what it points at.
    engine::Ref<engine::Object> handPlayMenu, handGarage, handStageMode, handPlay, handGarageSpeed,
        handGarageSpeedBuy;
    // What the garage's race button opens: the choice between the story map and the endless modes.
    engine::Ref<engine::Object> stageMenuContent;
    engine::Ref<StageMenu> stageSidePanels;
    // The first stage's pin on the map.
    engine::Ref<StageController> pinStage0;
    engine::Ref<engine::Object> buyPopup;

    static int Progress();
    // Name of the hint on screen now, "" when none is.
    std::string ShownHint() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Tutorial();
    engine::Routine FirstPart();
    engine::Routine SecondPart();
    void Finish();
    bool CurrentPaneIs(const engine::Ref<engine::Object>& pane) const;
};
