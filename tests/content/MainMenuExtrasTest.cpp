/*
 * Plays the main menu's extras as a returning player would: the leaderboard, achievement and
 * follow buttons, and the profile card. Boot runs the real start scene until the menu hub is up
 * and the player is signed in, and the tests then change the connection, sign-in or preferences
 * and step the engine to see the effect. Most of the state is global, so SetUp arranges it before
 * the content is registered and TearDown clears it again. Pausing and resuming the engine stands
 * for leaving the game for the browser.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/Zarn/Localization/LocalizationManager.h"
#include "game/ads/AgeTagManager.h"
#include "game/ads/AgeTagWindow.h"
#include "game/ads/game/AdManager.h"
#include "game/core/NetworkState.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/menus/MenuController.h"
#include "game/menus/VirtualCurrencyManager.h"
#include "game/menus/extras/MainMenuController.h"
#include "game/menus/extras/PlayerProfile.h"
#include "game/menus/widgets/Button.h"
#include "game/menus/widgets/OneButtonPopupController.h"
#include "game/services/GPSManager.h"
#include "platform/device/Device.h"
#include "platform/device/Sharing.h"
#include "platform/gameservices/Service.h"
#include "platform/http/Settings.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using platform::gameservices::Service;

// The main menu of a returning player, with the game services signed in as "Racer".
class MainMenuExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        Service::Install(std::make_unique<Service>(":memory:", "Racer"));
        platform::Device::SetOffline(false);
        Zarn::Networking::NetworkState::ResetForTests();
        platform::http::Settings::Clear();
        AdManager::ResetForTests();
        Zarn::Ads::AgeTagManager::isConfigSet = false;
        Global::loaderDone = false;
        Global::raterWindowActive = false;
        // Statics such as this one survive from one test to the next, and the menu must start as
        // in a fresh process.
        MenuController::firstTime = true;
        // Written before the boot, so the loader and the menu already find a player with a history
        // when they first read the preferences.
        Prefs().SetInt("LangTut", 1);
        Prefs().SetInt(Keys::gpsLogin, 1);
        Prefs().SetString(Keys::dailyLastDate, DateTimeText::Format(DateTimeText::Now()));
        content::Register(engine);
    }
    void TearDown() override {
        AdManager::ResetForTests();
        // The operation is held by a static, so it is released here, while the engine member still
        // exists.
        Global::loadingOperation.reset();
        platform::Device::SetOffline(false);
        Zarn::Networking::NetworkState::ResetForTests();
        platform::http::Settings::Clear();
        Service::Install(nullptr);
    }

    // Steps until the hub reports that it has started, for at most 3000 frames, answering the age
    // window on the way. It returns void because the ASSERT macros need that.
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
        // Created only if the scenes brought none, so there is no second manager beside an
        // existing one.
        if (!GPSManager::instance) engine::CreateObject("GPSManager").AddComponent<GPSManager>();
        // A first launch is not signed in by itself: the player signs in once.
        GPSManager::instance->LogIn(false);
        StepUntilSignedIn();
        ASSERT_TRUE(Service::Current().IsAuthenticated());
    }

    // Gives up silently after 300 frames, so callers check the sign-in themselves.
    void StepUntilSignedIn() {
        for (int frame = 0; frame < 300 && !Service::Current().IsAuthenticated(); ++frame)
            engine.Step();
    }

    // This and the helpers below dereference the hub or objects under it, so they are valid only
    // after Boot.
    MenuController& Hub() { return *MenuController::instance; }
    MainMenuController& Extras() { return *engine::FindObjectOfType<MainMenuController>(); }
    PlayerProfile& Card() { return *Hub().panePlayerProfile->GetComponent<PlayerProfile>(); }
    std::string PopupText() { return Hub().oneButtonPopup->text->text; }
    bool PopupShown() { return Hub().popupOneButton->ActiveSelf(); }
    bool FollowShown() { return Hub().paneMainMenu->GetTransform().Find("Follow")->GetObject().ActiveSelf(); }
    static int Soft() { return VirtualCurrencyManager::GetCurrencyBalance("Money"); }
    static std::string Text(const char* id) { return Zarn::Localization::LocalizationManager::GetText(id); }
    // The player switches to the browser and back.
    void LeaveAndReturn() {
        // Two frames on each side let the game notice both the leaving and the return.
        engine.SetPaused(true);
        engine.Run(2);
        engine.SetPaused(false);
        engine.Run(2);
    }
    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }

    engine::Engine engine;
};

TEST_F(MainMenuExtrasTest, OfflineEveryExtraButtonOnlySaysNoInternet) {
    Boot();
    Service::Current().SignOut();
    platform::Device::SetOffline(true);
    // Reset after the connection is cut, so nothing the network state holds from the boot still
    // counts as online.
    Zarn::Networking::NetworkState::ResetForTests();
    const int screens = Service::Current().AchievementScreensShown();
    for (const char* button : {"LeaderBoards", "Achievments", "Twitter"}) {
        SCOPED_TRACE(button);
        // Closes the popup of the button before; left open, it would make the next button pass
        // without doing anything.
        Hub().CloseOneButtonPopup();
        Extras().CallMethod(button);
        engine.Run(5);
        EXPECT_TRUE(PopupShown());
        EXPECT_EQ(PopupText(), Text("race_noInternet"));
    }
    LeaveAndReturn();
    EXPECT_FALSE(Service::Current().IsAuthenticated());
    EXPECT_EQ(Service::Current().AchievementScreensShown(), screens);
    EXPECT_FALSE(Extras().twitterShowed);
    EXPECT_EQ(Prefs().GetInt(Keys::twitter, 0), 0);
}

TEST_F(MainMenuExtrasTest, SignedOutTheButtonsSignInAndOpenTheirScreenOnceItSucceeds) {
    Boot();
    Service::Current().SignOut();
    // While signed out, neither call may open its screen; the request has to wait until a later
    // frame sees the sign-in.
    Extras().LeaderBoards();
    Extras().Achievments();
    EXPECT_FALSE(GPSManager::instance->_IsUpdatingLeaderboard);
    // The player moves on to another pane while the sign-in is under way.
    Hub().OpenOptions();
    StepUntilSignedIn();
    ASSERT_TRUE(Service::Current().IsAuthenticated());
    // The frame that saw the sign-in opened both screens; the board's rows are still loading.
    EXPECT_TRUE(GPSManager::instance->_IsUpdatingLeaderboard);
    // SetUp installs a new service, so the count starts fresh and 1 means that a single screen was
    // opened.
    EXPECT_EQ(Service::Current().AchievementScreensShown(), 1);
    // The requests must be cleared once served, or each later frame would open the screens again.
    EXPECT_FALSE(Extras().showLeaderBoards);
    EXPECT_FALSE(Extras().showAchievments);
    // Opened once, not again on every frame.
    engine.Run(10);
    EXPECT_EQ(Service::Current().AchievementScreensShown(), 1);
}

TEST_F(MainMenuExtrasTest, TheFollowRewardIsPaidOnceOnTheFirstReturnAndTheButtonStaysHidden) {
    platform::http::Settings::Set(MainMenuController::kFollowPageSetting, "https://social.example/kolvo");
    Boot();
    // Later checks are relative to this balance, so the test does not depend on how much money the
    // player starts with.
    const int before = Soft();
    ASSERT_TRUE(FollowShown());
    Extras().Twitter();
    EXPECT_EQ(platform::Sharing::LastAddress(), "https://social.example/kolvo");
    // Leaving the game pays nothing; coming back pays.
    engine.SetPaused(true);
    // The pause alone must not pay, although the page has already been opened.
    engine.Run(2);
    EXPECT_EQ(Soft(), before);
    engine.SetPaused(false);
    engine.Run(2);
    EXPECT_EQ(Soft(), before + MainMenuController::kFollowReward);
    EXPECT_EQ(PopupText(), Zarn::Localization::LocalizationManager::GetText("menu_followReward", {"1000"}));
    EXPECT_EQ(Prefs().GetInt(Keys::twitter, 0), 1);
    EXPECT_FALSE(FollowShown());
    // Neither another return nor a press through the hidden button pays again.
    LeaveAndReturn();
    // Called directly, since the button is hidden; the stored twitter flag has to stop a second
    // payment.
    Extras().Twitter();
    LeaveAndReturn();
    EXPECT_EQ(Soft(), before + MainMenuController::kFollowReward);
    // The menu of a later launch starts with the button hidden.
    engine::Object& button = engine::CreateObject("FollowAgain");
    // The button is attached after the component is added but before its first frame, so the
    // stored flag must be applied once the engine runs.
    auto& later = engine::CreateObject("Later").AddComponent<MainMenuController>();
    later.twitterButton = &button;
    engine.Run(2);
    EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(MainMenuExtrasTest, AFollowPageThatIsNotAWebAddressIsNeitherOpenedNorPaid) {
    // One case has another scheme, one has a web scheme but a space inside, and one has no scheme
    // at all.
    for (const char* address : {"file:///etc/passwd", "https://x.example/a b", "--help"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(platform::Sharing::OpenUrl(address));
    }
    platform::http::Settings::Set(MainMenuController::kFollowPageSetting, "javascript:alert(1)");
    Boot();
    const int before = Soft();
    Extras().Twitter();
    // A return from the background normally brings the reward; here no page was opened, so
    // twitterShowed stays false and nothing is paid.
    LeaveAndReturn();
    EXPECT_FALSE(Extras().twitterShowed);
    EXPECT_EQ(Soft(), before);
    // The button stays visible, as the reward has not been earned yet.
    EXPECT_TRUE(FollowShown());
}

TEST_F(MainMenuExtrasTest, TheProfileShowsTheStoredStatisticsAndTheNameAsPlainText) {
    Prefs().SetInt(Keys::scoreOneWay, 1520);
    Prefs().SetInt(Keys::scoreTwoWay, 730);
    Prefs().SetInt(Keys::scoreTime, 90);
    // Both floats are shown with one decimal: 12.345 becomes 12.3, and 187.06 is rounded up to
    // 187.1.
    Prefs().SetFloat(Keys::distanceTravelled, 12.345f);
    Prefs().SetFloat(Keys::maxSpeed, 187.06f);
    Prefs().SetInt(Keys::nearMisses, 44);
    Prefs().SetInt(Keys::crashesTotal, 7);
    Boot();
    // A name that looks like markup must appear as typed, tags included. That is why richText has
    // to be off on the nickname label.
    ASSERT_TRUE(Service::Current().SetUserName("<color=red>Racer</color>"));
    Hub().OpenPlayerStats();
    engine.Run(2);
    PlayerProfile& card = Card();
    EXPECT_TRUE(card._Initialized);
    EXPECT_EQ(card._Nickname->text, "<color=red>Racer</color>");
    EXPECT_FALSE(card._Nickname->richText);
    EXPECT_EQ(card._OneWayScore->text, "1520");
    EXPECT_EQ(card._TwoWayScore->text, "730");
    EXPECT_EQ(card._TimeScore->text, "90");
    EXPECT_EQ(card._TotalDistance->text, "12.3 km");
    EXPECT_EQ(card._HighestSpeed->text, "187.1 km/h");
    EXPECT_EQ(card._HighestNearMiss->text, "44");
    EXPECT_EQ(card._TotalCrashes->text, "7");
    EXPECT_EQ(card._FavouriteCar->text, Global::FavouriteCarName());
    // NaN would otherwise be printed as a word, so it has to come out as zero.
    EXPECT_EQ(PlayerProfile::OneDecimal(std::numeric_limits<float>::quiet_NaN()), "0.0");
}

TEST_F(MainMenuExtrasTest, ClosingTheProfileGivesTheMenuBackItsOwnBackAction) {
    Boot();
    Hub().OpenOptions();
    // The starting point must be the options' action, or finding it at the end would prove
    // nothing.
    ASSERT_TRUE(Hub().backAction.Contains("BackOptions"));
    // Opened twice before it is closed, the card still returns to the options' back action.
    Hub().panePlayerProfile->SetActive(true);
    // On the second call the current back action is already the card's own. Saving that one would
    // make closing the card restore HideProfile instead of BackOptions.
    Card().ShowProfile();
    Card().ShowProfile();
    EXPECT_TRUE(Hub().backAction.Contains("HideProfile"));
    // Goes through the real close button in the hierarchy, so its wiring is tested along with the
    // closing.
    Hub()
        .panePlayerProfile->GetTransform()
        .Find("CloseProfile")
        ->GetObject()
        .GetComponent<Button>()
        ->OnTouchUp();
    engine.Run(2);
    EXPECT_FALSE(Hub().panePlayerProfile->ActiveSelf());
    EXPECT_TRUE(Hub().paneOptions->ActiveSelf());
    EXPECT_TRUE(Hub().backAction.Contains("BackOptions"));
}

}  // namespace
