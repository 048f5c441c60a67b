/*
 * Plays a new player's guided way through the menu and checks which hint hand is shown at each
 * stop. Progress 0 leads from the main menu over the garage and mode choice to the first stage,
 * progress 1 asks for a speed upgrade in the garage, and progress 2 means finished. Boot stores
 * the launch count and progress before loading the scene, since the tutorial decides from them
 * whether to run, resume or drop itself. MenuController::firstTime tells a fresh launch from a
 * return to the menu within the same one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/AgeTagWindow.h"
#include "game/ads/game/AdManager.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/ModeController.h"
#include "game/menus/ShopManager.h"
#include "game/menus/garage/GarageController.h"
#include "game/menus/stage/StageMenu.h"
#include "game/menus/tutorial/MenuTutorialControler.h"
#include "game/race/StageController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// The menu of a launch whose stored launch count and tutorial progress the test chooses.
class MenuTutorialTest : public ::testing::Test {
protected:
    // Unlike a menu with its prompts answered, gpsLogin is left unset here, so a missing sign-in
    // question is the tutorial's doing. The rater starts as not allowed, which lets the tests see
    // the end of the tutorial allow it.
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::isConfigSet = false;
        Global::loaderDone = false;
        Global::raterWindowActive = false;
        Global::menuTutorialRunning = false;
        Global::garageFirst = false;
        Global::StageSelectFirst = false;
        Global::canShowRater = false;
        MenuController::firstTime = true;
        Prefs().SetInt("LangTut", 1);
        Prefs().SetString(Keys::dailyLastDate, DateTimeText::Format(DateTimeText::Now()));
        content::Register(engine);
    }
    // Static flags would carry over into later tests in the process, so those a tutorial run can
    // change are put back. The loading operation is dropped while the engine still exists.
    void TearDown() override {
        AdManager::ResetForTests();
        Global::loadingOperation.reset();
        Global::menuTutorialRunning = false;
        Global::garageFirst = false;
        Global::canShowRater = true;
        MenuController::firstTime = true;
    }

    // launchesBefore: launches stored before this one. onCarsLoaded runs once the saved cars are read,
    // before the menu's tutorial looks at them.
    void Boot(int launchesBefore, int progress, const std::function<void()>& onCarsLoaded = {}) {
        // Both values have to be stored before the scene loads, because the tutorial reads them
        // during startup.
        Prefs().SetInt(Keys::sessionsCount, launchesBefore);
        Prefs().SetInt(Keys::MenuTutorialProgress, progress);
        engine.Scenes().LoadNow(0);
        bool carsSeen = false;
        for (int frame = 0; frame < 3000; ++frame) {
            engine.Step();
            // The flag makes the callback run once, in the first frame where the cars are ready.
            // The check stands before the StartedUp test below, so the callback is not skipped
            // when both happen in the same frame.
            if (!carsSeen && CarsData::IsInitialized()) {
                carsSeen = true;
                // Calling an empty std::function throws, and most tests pass none.
                if (onCarsLoaded) onCarsLoaded();
            }
            if (auto* window = engine::FindObjectOfType<Zarn::Ads::AgeTagWindow>();
                window && window->isShown) {
                window->Select(24, 5, 1990);
                window->SetAge();
            }
            if (MenuController* hub = MenuController::instance; hub && hub->StartedUp()) break;
        }
        ASSERT_NE(MenuController::instance, nullptr);
        ASSERT_NE(MenuTutorialControler::instance, nullptr);
        engine.Run(10);
    }

    MenuController& Hub() { return *MenuController::instance; }
    MenuTutorialControler& Tutorial() { return *MenuTutorialControler::instance; }
    std::string Pane() {
        const engine::Object* pane = Hub().PaneCurrent();
        return pane ? pane->Name() : "none";
    }
    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }

    engine::Engine engine;
    engine::ScriptedInput input;
};

// The hands follow the player in the order handPlayMenu, handGarage, handStageMode, handPlay.
// Progress stays at 0 through the first three and becomes 1 when the story is opened, so leaving
// earlier loses nothing but the way already walked.
TEST_F(MenuTutorialTest, TheFirstLaunchLeadsFromTheMainMenuToTheFirstStage) {
    Prefs().SetInt("LangTut", 0);
    Boot(0, 0);
    ASSERT_TRUE(Hub().languagePopup->ActiveSelf());
    // The popup stands before the main menu on a first visit, so it is closed before a pane or a
    // hand can be expected.
    Hub().CloseLanguagePopup();
    engine.Run(3);
    ASSERT_EQ(Pane(), "MainMenu");
    EXPECT_TRUE(Global::menuTutorialRunning);
    EXPECT_EQ(Tutorial().ShownHint(), "handPlayMenu");
    // Nothing stands between the new player and the hand: no sign-in question, and the back key is held.
    EXPECT_FALSE(Hub().popupTwoButtons->ActiveSelf());
    input.PressKey(engine::KeyCode::Escape);
    engine.Run(3);
    EXPECT_FALSE(Hub().popupTwoButtons->ActiveSelf());

    Hub().OpenGarage();
    engine.Run(5);
    ASSERT_EQ(Pane(), "Garage");
    EXPECT_EQ(Tutorial().ShownHint(), "handGarage");

    Hub().OpenModeSelect();
    engine.Run(3);
    EXPECT_EQ(Tutorial().ShownHint(), "handStageMode");
    EXPECT_FALSE(Global::isStoryMode);
    EXPECT_EQ(MenuTutorialControler::Progress(), 0);
    // Gone back on the way, the player finds the hands again.
    Hub().Back();
    engine.Run(3);
    ASSERT_EQ(Pane(), "MainMenu");
    EXPECT_EQ(Tutorial().ShownHint(), "handPlayMenu");
    Hub().OpenGarage();
    engine.Run(5);
    EXPECT_EQ(Tutorial().ShownHint(), "handGarage");
    Hub().OpenModeSelect();
    engine.Run(3);
    EXPECT_EQ(Tutorial().ShownHint(), "handStageMode");

    // A stage other than the first is chosen beforehand, so the 0 checked below proves that
    // opening the story resets it.
    StageController::s_currentStageID = 5;
    Hub().paneModeSelect->GetComponent<ModeController>()->OpenStory();
    engine.Run(3);
    EXPECT_EQ(Pane(), "StageSelect");
    EXPECT_EQ(Tutorial().ShownHint(), "handPlay");
    EXPECT_EQ(MenuTutorialControler::Progress(), 1);
    EXPECT_EQ(StageController::s_currentStageID, 0);
    EXPECT_FALSE(Hub().paneStageMenu->GetComponent<StageMenu>()->hidden);
    // The first part leaves the menu to the race; the tutorial counts as running until it.
    EXPECT_TRUE(Global::menuTutorialRunning);
}

TEST_F(MenuTutorialTest, BackFromAnEndlessRaceTheFirstPartStartsOverWithoutTheSignInQuestion) {
    // Stands for a return to the menu in the same launch. With progress still 0 the tutorial
    // begins again at its first hand.
    MenuController::firstTime = false;
    Boot(0, 0);
    ASSERT_EQ(Pane(), "MainMenu");
    EXPECT_FALSE(Hub().popupTwoButtons->ActiveSelf());
    EXPECT_EQ(Tutorial().ShownHint(), "handPlayMenu");
}

TEST_F(MenuTutorialTest, BackFromTheFirstRaceTheGarageAsksForTheSpeedUpgrade) {
    // A return to the menu in the same launch, whose results asked for the stage map.
    MenuController::firstTime = false;
    // The request for the stage map loses to the tutorial: at progress 1 the menu opens on the
    // garage instead.
    Global::StageSelectFirst = true;
    Boot(0, 1);
    ASSERT_EQ(Pane(), "Garage");
    EXPECT_TRUE(Global::menuTutorialRunning);
    EXPECT_EQ(Tutorial().ShownHint(), "handGarageSpeed");

    // Enough soft currency for the upgrade, so that the purchase question opens. It is credited
    // after Boot because the shop instance comes with the scene.
    ShopManager::instance->CreditBalance(100000, ShopManager::soft);
    Hub().paneGarage->GetComponent<GarageController>()->CallMethod("TryUpgradeSpeed");
    engine.Run(3);
    ASSERT_TRUE(Hub().popupBuy->ActiveSelf());
    EXPECT_EQ(Tutorial().ShownHint(), "handGarageSpeedBuy");
    EXPECT_EQ(MenuTutorialControler::Progress(), 1);

    // Asking for the upgrade only moves the hand to the buy button; progress goes from 1 to 2 and
    // the tutorial ends once the purchase is confirmed.
    Hub().BuyPopupConfirm();
    engine.Run(3);
    EXPECT_EQ(CarsData::carsInfo.front().speed, 1);
    EXPECT_EQ(Tutorial().ShownHint(), "");
    EXPECT_EQ(MenuTutorialControler::Progress(), 2);
    EXPECT_FALSE(Global::menuTutorialRunning);
    EXPECT_TRUE(Global::canShowRater);
}

TEST_F(MenuTutorialTest, ACarAlreadyAtTopSpeedFinishesTheTutorialAtOnce) {
    MenuController::firstTime = false;
    // The speed is raised to the full number of upgrades for car 0 while the menu is still
    // starting. Done after Boot, it would come too late, as the tutorial would already be waiting
    // for an upgrade that cannot be bought.
    Boot(0, 1, [] { CarsData::carsInfo.front().speed = TSVManager::instance->GetSpeedUpgradesCount(0); });
    EXPECT_EQ(Pane(), "Garage");
    EXPECT_EQ(Tutorial().ShownHint(), "");
    EXPECT_EQ(MenuTutorialControler::Progress(), 2);
    EXPECT_FALSE(Global::menuTutorialRunning);
    EXPECT_TRUE(Global::canShowRater);
}

// WithParamInterface adds the int parameter to the existing fixture, so the same Boot and SetUp
// serve these cases.
class LaterLaunchTest : public MenuTutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(LaterLaunchTest, DropsATutorialLeftUnfinished) {
    // One stored launch makes this the second. Whether progress was 0 or 1, it jumps to 2 and no
    // hand is shown.
    Boot(1, GetParam());
    EXPECT_EQ(Pane(), "MainMenu");
    EXPECT_EQ(Tutorial().ShownHint(), "");
    EXPECT_EQ(MenuTutorialControler::Progress(), 2);
    EXPECT_FALSE(Global::menuTutorialRunning);
    EXPECT_TRUE(Global::canShowRater);
}

// Left before the first stage was picked, or before the speed upgrade.
INSTANTIATE_TEST_SUITE_P(MenuTutorial, LaterLaunchTest, ::testing::Values(0, 1));

}  // namespace
