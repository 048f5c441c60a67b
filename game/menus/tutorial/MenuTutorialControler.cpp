#include "game/menus/tutorial/MenuTutorialControler.h"

#include "engine/core/Object.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/stage/StageMenu.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

MenuTutorialControler* MenuTutorialControler::instance = nullptr;

namespace {

using Keys = Global::PrefKeyNames;

constexpr int kFirstPartDone = 1;
constexpr int kFinished = 2;

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

bool OnScreen(const engine::Ref<engine::Object>& object) {
    const engine::Object* o = object.Get();
    return o && o->ActiveInHierarchy();
}

void StoreProgress(int progress) {
    platform::Prefs::Current().SetInt(Keys::MenuTutorialProgress, progress);
}

bool FirstCarAtTopSpeed() {
    const TSVManager* tables = TSVManager::instance.Get();
    if (!tables || CarsData::carsInfo.empty()) return false;
    return CarsData::carsInfo.front().speed >= tables->GetSpeedUpgradesCount(0);
}

}  // namespace

int MenuTutorialControler::Progress() {
    return platform::Prefs::Current().GetInt(Keys::MenuTutorialProgress, 0);
}

void MenuTutorialControler::Awake() {
    instance = this;
    if (Global::SessionsCount() != 1) return;
    // Back from the first part's race: the menu opens on the garage for the second part, whatever pane the
    // race's results asked for.
    if (Progress() == kFirstPartDone) {
        Global::garageFirst = true;
        Global::StageSelectFirst = false;
    }
    // The hub's start-up opens its first pane before the routine's first frame: it must already know that a
    // part runs, so that no sign-in question covers the hands.
    if (Progress() < kFinished) Global::menuTutorialRunning = true;
}

void MenuTutorialControler::Start() {
    if (Global::SessionsCount() == 1) {
        StartRoutine(Tutorial(), "Tutorial");
        return;
    }
    // A tutorial not finished on the first launch is not taken up again.
    StoreProgress(kFinished);
    Global::canShowRater = true;
}

void MenuTutorialControler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool MenuTutorialControler::CurrentPaneIs(const engine::Ref<engine::Object>& pane) const {
    const MenuController* hub = MenuController::instance;
    return hub && pane && hub->PaneCurrent() == pane.Get();
}

engine::Routine MenuTutorialControler::Tutorial() {
    engine::WaitUntil loaded{[] { return Global::loaderDone; }};
    co_await loaded;
    const int progress = Progress();
    if (progress == 0) {
        engine::Routine part = FirstPart();
        co_await part;
    } else if (progress == kFirstPartDone) {
        engine::Routine part = SecondPart();
        co_await part;
    }
}

engine::Routine MenuTutorialControler::FirstPart() {
    Global::menuTutorialRunning = true;
    MenuController* hub = MenuController::instance;
    if (!hub) co_return;
    const engine::Ref<engine::Object> mainMenu = hub->paneMainMenu;
    const engine::Ref<engine::Object> garage = hub->paneGarage;

    // Each hand shows with its pane only, so the ones already followed stay up until the story is taken: a
    // player who goes back on the way finds the hand on that pane again.
    engine::WaitUntil onMainMenu{[this, mainMenu] { return CurrentPaneIs(mainMenu); }};
    co_await onMainMenu;
    Show(handPlayMenu, true);
    Show(handGarage, true);

    engine::WaitUntil inGarage{[this, garage] { return CurrentPaneIs(garage); }};
    co_await inGarage;

    engine::WaitUntil choosing{[this] { return OnScreen(stageMenuContent); }};
    co_await choosing;
    // The endless modes are the default until the player takes the story, which the hand points at.
    if (StageMenu* stages = stageSidePanels.Get())
        stages->SelectCashMode();
    else
        Global::isStoryMode = false;
    Show(handStageMode, true);

    engine::WaitUntil story{[] { return Global::isStoryMode; }};
    co_await story;
    for (const engine::Ref<engine::Object>* followed : {&handPlayMenu, &handGarage, &handStageMode})
        Show(*followed, false);
    if (StageController* pin = pinStage0.Get()) pin->SelectStage();
    Show(handPlay, true);
    // The race follows through the stage's own start button.
    StoreProgress(kFirstPartDone);
}

engine::Routine MenuTutorialControler::SecondPart() {
    Global::menuTutorialRunning = true;
    if (FirstCarAtTopSpeed()) {
        Finish();
        co_return;
    }
    Show(handGarageSpeed, true);
    engine::WaitUntil asked{[this] { return OnScreen(buyPopup); }};
    co_await asked;
    Show(handGarageSpeed, false);
    Show(handGarageSpeedBuy, true);
    engine::WaitWhile answering{[this] { return OnScreen(buyPopup); }};
    co_await answering;
    Show(handGarageSpeedBuy, false);
    Finish();
}

void MenuTutorialControler::Finish() {
    StoreProgress(kFinished);
    Global::canShowRater = true;
    Global::menuTutorialRunning = false;
}

std::string MenuTutorialControler::ShownHint() const {
    for (const engine::Ref<engine::Object>* hint :
         {&handPlayMenu, &handGarage, &handStageMode, &handPlay, &handGarageSpeed, &handGarageSpeedBuy})
        if (OnScreen(*hint)) return (*hint)->Name();
    return {};
}
