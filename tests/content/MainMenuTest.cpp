/*
 * Runs the game's first scene until the main menu has started, then presses the back key or calls
 * menu methods and checks which pane or popup shows and what was stored. Preferences and static
 * game flags outlive a single engine, so the fixture sets them before the content is registered
 * and the scene is loaded. A test that needs other stored values at startup writes them before
 * Boot; one that changes them later calls the menu again to see the effect. The fuel shop tests
 * put a chosen balance, fuel amount and tank level on top of the same boot.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/AgeTagWindow.h"
#include "game/ads/game/AdManager.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/GasController.h"
#include "game/menus/MenuController.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/widgets/OneButtonPopupController.h"
#include "game/menus/widgets/TwoButtonsPopupController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// Boots the game to its main menu with the first-launch prompts already answered and the menu tutorial done
// (it holds the back key and the sign-in question while it runs).
class MainMenuTest : public ::testing::Test {
protected:
    // The flags below are static and keep what an earlier test in the same process left in them,
    // so their values are set here and not assumed. The engine is a member and already exists at
    // this point, but no scene is loaded until Boot.
    void SetUp() override {
        // Has to come before the writes below, which go to the store that Prefs::Current()
        // returns.
        platform::Prefs::Install(nullptr);
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::isConfigSet = false;
        Global::loaderDone = false;
        Global::raterWindowActive = false;
        MenuController::firstTime = true;
        Prefs().SetInt("LangTut", 1);
        Prefs().SetInt(Keys::gpsLogin, 1);
        Prefs().SetInt(Keys::MenuTutorialProgress, 2);
        Global::menuTutorialRunning = false;
        // Today's daily bonus is already claimed, so the menu opens on its main pane.
        Prefs().SetString(Keys::dailyLastDate, DateTimeText::Format(DateTimeText::Now()));
        content::Register(engine);
    }
    // Runs while the engine member is still alive, so the static loading operation is let go
    // before the engine is destroyed.
    void TearDown() override {
        AdManager::ResetForTests();
        Global::loadingOperation.reset();
    }

    // Steps frame by frame because startup may stop at the age window, which is answered as soon
    // as it shows. The wait ends when the menu reports StartedUp, or after 3000 frames so that a
    // stuck start cannot hang the run. Ten more frames then pass before a test looks at the menu.
    void Boot() {
        engine.Scenes().LoadNow(0);
        for (int frame = 0; frame < 3000; ++frame) {
            engine.Step();
            if (auto* window = engine::FindObjectOfType<Zarn::Ads::AgeTagWindow>();
                window && window->isShown) {
                window->Select(24, 5, 1990);
                window->SetAge();
            }
            if (MenuController* hub = MenuController::instance; hub && hub->StartedUp()) break;
        }
        ASSERT_NE(MenuController::instance, nullptr);
        engine.Run(10);
    }

    MenuController& Hub() { return *MenuController::instance; }
    // Gives "none" when no pane is current, so a test can compare that state like a pane name.
    std::string Pane() {
        const engine::Object* pane = Hub().PaneCurrent();
        return pane ? pane->Name() : "none";
    }
    // The menu reacts to the scripted key during the frames run here, so the result can be checked
    // as soon as this returns.
    void BackKey() {
        input.PressKey(engine::KeyCode::Escape);
        engine.Run(3);
    }
    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }

    engine::Engine engine;
    engine::ScriptedInput input;
};

TEST_F(MainMenuTest, TheBackKeyOnAnyPaneRunsItsBackActionAndEndsOnTheMainMenu) {
    Boot();
    ASSERT_EQ(Pane(), "MainMenu");
    const char* const opens[] = {"OpenOptions", "OpenGarageAfterLoading", "OpenShop", "OpenGas",
                                 "OpenDailyQuest"};
    // A round relies on the one before it having ended on the main menu, since nothing else resets
    // the panes in between.
    for (const char* open : opens) {
        SCOPED_TRACE(open);
        Hub().CallMethod(open);
        engine.Run(2);
        BackKey();
        EXPECT_EQ(Pane(), "MainMenu");
        EXPECT_TRUE(Hub().paneMainMenu->ActiveSelf());
        // The list holds addresses, so the loop reads the menu's own pane references and makes no
        // copies.
        for (const auto* pane : {&Hub().paneOptions, &Hub().paneGarage, &Hub().paneShop, &Hub().paneGas})
            EXPECT_FALSE((*pane)->ActiveSelf()) << (*pane)->Name();
        EXPECT_EQ(Hub().OpenPopupName(), "") << "back on a pane is not back on the main menu";
    }
}

TEST_F(MainMenuTest, BackOpensTheExitPromptAndBackAgainClosesIt) {
    Boot();
    BackKey();
    EXPECT_EQ(Hub().OpenPopupName(), "PopupTwoButtons");
    // The exit and sign-in questions share one popup, so its name does not tell them apart; the
    // visible button does, normalButton here and gpsButton for signing in.
    EXPECT_TRUE(Hub().twoButtonsPopup->normalButton->ActiveSelf());
    BackKey();
    EXPECT_EQ(Hub().OpenPopupName(), "");
    EXPECT_EQ(Pane(), "MainMenu");
    BackKey();
    EXPECT_EQ(Hub().OpenPopupName(), "PopupTwoButtons") << "and the main menu asks again";
}

TEST_F(MainMenuTest, UntilAnsweredTheMainMenuAsksToSignInAndEitherAnswerEndsTheQuestion) {
    Boot();
    for (const char* answer : {"TwoButtonPopupLeft", "TwoButtonPopupRight"}) {
        SCOPED_TRACE(answer);
        // Storing 0 makes the question due again, so the second answer gets a question of its own.
        // Either answer stores 1, and the next OpenMainMenu then opens no popup.
        Prefs().SetInt(Keys::gpsLogin, 0);
        Hub().OpenMainMenu();
        ASSERT_EQ(Hub().OpenPopupName(), "PopupTwoButtons");
        EXPECT_TRUE(Hub().twoButtonsPopup->gpsButton->ActiveSelf());
        Hub().CallMethod(answer);
        EXPECT_EQ(Hub().OpenPopupName(), "");
        EXPECT_EQ(Prefs().GetInt(Keys::gpsLogin, 0), 1);
        Hub().OpenMainMenu();
        EXPECT_EQ(Hub().OpenPopupName(), "");
    }
}

TEST_F(MainMenuTest, BackWhileTheRewardPopupShowsOnlyHidesIt) {
    Boot();
    Hub().OpenOptions();
    // The popup is switched on by hand over the options pane. If the back key also ran the pane's
    // own back action, the test would end on MainMenu and not on Options.
    Hub().popupReceivedReward->SetActive(true);
    BackKey();
    EXPECT_FALSE(Hub().popupReceivedReward->ActiveSelf());
    EXPECT_EQ(Pane(), "Options");
}

TEST_F(MainMenuTest, TheFirstRaceAsksForTheControlsAndLaterOnesStart) {
    Boot();
    // With no race stored the call stops at the choice of controls and counts nothing. With 1
    // stored it starts the race, and the count is already 2 while the loader pane shows.
    Hub().ShowSteeringOrStartGame();
    EXPECT_EQ(Pane(), "ControllsSelect");
    EXPECT_EQ(Global::RacesPlayed(), 0);

    Prefs().SetInt(Keys::racesPlayed, 1);
    Global::playModeType = Global::one_line;
    Global::sceneType = Global::desert;
    Hub().ShowSteeringOrStartGame();
    EXPECT_EQ(Global::sceneToLoad, "Desert");
    EXPECT_EQ(Global::RacesPlayed(), 2);
    EXPECT_TRUE(Hub().paneLoader->ActiveSelf());
    EXPECT_FALSE(Hub()._CurrencyPanel->ActiveSelf());
}

TEST_F(MainMenuTest, TheDailyRaceDrawsOnlyOwnedLocationsAndEachOfThem) {
    Boot();
    Global::playModeType = Global::daily_race;
    // A fixed seed makes the sixty draws the same in each run, so the set of locations cannot
    // change by chance.
    engine::Random::Seed(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        Hub().StartGame();
        drawn.insert(Global::sceneToLoad);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Hawaii_Final", "Desert"}));
    Prefs().SetInt("night_city", 1);
    // The set is not emptied, so this round has to add the newly owned location and nothing else.
    for (int i = 0; i < 60; ++i) {
        Hub().StartGame();
        drawn.insert(Global::sceneToLoad);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Hawaii_Final", "Desert", "Hawaii_night"}));
    // The mode is static and SetUp does not set it, so it is put back for the tests that follow.
    Global::playModeType = Global::one_line;
}

TEST_F(MainMenuTest, TheSliderOffersFuelThenHardCurrencyAndOnlyHardWithUnlimitedFuel) {
    Boot();
    Prefs().SetInt(Keys::fuel, 3);
    EXPECT_EQ(MenuController::SliderReward(), 0) << "a low tank is offered fuel";
    Prefs().SetInt(Keys::fuel, 15);
    EXPECT_EQ(MenuController::SliderReward(), 1) << "a full tank is offered gold";
    Prefs().SetInt(Keys::fuel, 1000);
    EXPECT_EQ(MenuController::SliderReward(), -1) << "no row for that much fuel: nothing to offer";
    // The 1000 units are still stored, yet the answer moves from -1 to 1: the unlimited flag
    // outweighs the amount of fuel.
    Prefs().SetInt(Keys::unlimitedGas, 1);
    EXPECT_EQ(MenuController::SliderReward(), 1);
}

TEST_F(MainMenuTest, WithUnlimitedFuelTheFuelShopOpensTheShop) {
    Boot();
    Prefs().SetInt(Keys::unlimitedGas, 1);
    Hub().OpenGas();
    EXPECT_TRUE(Hub().paneShop->ActiveSelf());
    EXPECT_FALSE(Hub().paneGas->ActiveSelf());
}

// The cancel handler also runs after a confirmed purchase, so code that passes one must not use it
// to undo what the confirm handler did.
TEST_F(MainMenuTest, ConfirmingAPurchaseRunsTheConfirmThenTheCancelHandler) {
    Boot();
    std::string order;
    Hub().ShowBuyPopup("Buy?", 10, EmptyDelegate([&] { order += "confirm "; }),
                       EmptyDelegate([&] { order += "cancel"; }), 1);
    Hub().BuyPopupConfirm();
    EXPECT_EQ(order, "confirm cancel");
    EXPECT_EQ(Hub().OpenPopupName(), "");
}

TEST_F(MainMenuTest, TheFirstVisitWithoutALanguageShowsThePopupAndNoPane) {
    // Replaces the value from SetUp and has to come before Boot, because the popup is decided
    // during startup. The popup is never closed here, so the 1 read at the end was stored without
    // waiting for the player to close it.
    Prefs().SetInt("LangTut", 0);
    Boot();
    EXPECT_EQ(Hub().OpenPopupName(), "LanguagePopup");
    EXPECT_EQ(Pane(), "none");
    EXPECT_EQ(Prefs().GetInt("LangTut", 0), 1);
}

class FuelShopTest : public MainMenuTest {
protected:
    // The three values are stored before Boot so that the menu starts with them. The level counts
    // from 0, and a level 0 tank holds 15.
    void Open(int hard, int fuel, int level) {
        Prefs().SetInt(VirtualCurrencyManager::BalanceKey("Premium"), hard);
        Prefs().SetInt(Keys::fuel, fuel);
        Prefs().SetInt(Keys::fuelCapacity, level);
        Boot();
        Hub().OpenGas();
        engine.Run(2);
        shop = Hub().paneGas->GetComponent<GasController>();
        ASSERT_NE(shop, nullptr);
        shop->Refresh();
    }
    int Hard() { return VirtualCurrencyManager::GetCurrencyBalance("Premium"); }
    // Checks that the purchase question is open first, so a refused purchase fails here and not
    // later at the balance.
    void Confirm() {
        ASSERT_EQ(Hub().OpenPopupName(), "PopupBuy");
        Hub().BuyPopupConfirm();
    }
    GasController* shop = nullptr;
};

TEST_F(FuelShopTest, ARefillIsPaidInHardCurrencyAndFillsTheTank) {
    Open(100, 3, 0);
    shop->TryRefillGas();
    Confirm();
    // The refill costs 15, so 100 leaves 85, and the fuel goes from 3 to the full 15 of level 0.
    EXPECT_EQ(Hard(), 85) << "gas_hard_cost of level 0";
    EXPECT_EQ(Global::CurrentFuel(), 15);
    EXPECT_EQ(Hub().fuelText->text, "15/15");
    shop->TryRefillGas();
    EXPECT_EQ(Hub().OpenPopupName(), "PopupOneButton") << "a full tank";
    EXPECT_EQ(Hub().oneButtonPopup->text->text, "YOU HAVE MAXIMUM GAS!");
}

TEST_F(FuelShopTest, AShortBalanceOffersCurrencyAndChangesNothing) {
    // One unit short of the price of 15, the closest balance that must still be refused.
    Open(14, 3, 0);
    shop->TryRefillGas();
    EXPECT_EQ(Hub().OpenPopupName(), "PopupBuyMoney");
    EXPECT_EQ(Hard(), 14);
    EXPECT_EQ(Global::CurrentFuel(), 3);
    // A confirmation left over from a richer moment pays nothing when the balance no longer covers it.
    shop->RefillGas();
    EXPECT_EQ(Global::CurrentFuel(), 3);
}

// The upgrade to level 1 costs 60, so 1000 leaves 940. It also fills the tank: 2 units become 20,
// the capacity of the new level, and the price shown moves on to 120.
TEST_F(FuelShopTest, ACapacityUpgradeFillsTheBiggerTankAndTheLastLevelIsCovered) {
    Open(1000, 2, 0);
    shop->TryUpgradeCapacity();
    Confirm();
    EXPECT_EQ(Hard(), 940);
    EXPECT_EQ(Global::FuelCapacity(), 1);
    EXPECT_EQ(Global::CurrentFuel(), 20);
    EXPECT_EQ(shop->maxGasPriceText->text, "120");
    EXPECT_FALSE(shop->blendMaxGas->ActiveSelf());

    // Level 4 is the last one. The preference is changed behind the shop's back, so Refresh is
    // needed before the cover shows, and a further upgrade attempt opens no popup.
    Prefs().SetInt(Keys::fuelCapacity, 4);
    shop->Refresh();
    EXPECT_TRUE(shop->blendMaxGas->ActiveSelf());
    shop->TryUpgradeCapacity();
    EXPECT_EQ(Hub().OpenPopupName(), "");
    EXPECT_EQ(Global::FuelCapacity(), 4);
}

}  // namespace
