/*
 * Exercises the static Global functions for fuel, counters, scores, camera view and last activity
 * against a small hand-made balance. Global keeps its values in the preferences and reads limits
 * and costs from TSVManager, so a test stores a value, calls Global and reads the result back.
 * Calls to the fuel timer go to whichever display the current scene has; recording subclasses
 * write them to one shared list. Much of this state is static and outlives a test, so the fixture
 * resets it before each one.
 */
#include "game/frame/Global.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/render/Screen.h"
#include "game/data/CarsData.h"
#include "game/data/ConfigurationManager.h"
#include "game/data/TSVManager.h"
#include "game/frame/DateTimeText.h"
#include "game/menus/MenuController.h"
#include "game/race/GameInterface.h"
#include "game/race/StageController.h"
#include "game/services/notifications/Notifications.h"
#include "game/services/rater/SessionInfo.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using namespace std::chrono;

// The fixture's only energy row and only stage row are built from these two numbers, so a tank of
// 15 and a cost of 3 hold for every level and stage.
constexpr int kTankSize = 15;
constexpr int kStageGasCost = 3;

// Shared log of timer calls in the order they came. It sits outside the fixture because the
// recorders are components built by the engine and hold no link to the test.
std::vector<std::string> timerCalls;

// Takes the place of the real menu so that the order of slide and stop calls can be compared.
class RecordingMenu : public MenuController {
public:
    void TimerSlideIn() override { timerCalls.push_back("menu.SlideIn"); }
    void TimerSlideOut() override { timerCalls.push_back("menu.SlideOut"); }
    void TimerStop() override { timerCalls.push_back("menu.Stop"); }
};

class RecordingDisplay : public GameInterface {
public:
    void GasTimerStop() override { timerCalls.push_back("race.GasTimerStop"); }
};

// Builds a table row in memory, so no data file is needed. The file name is only a label: the
// missing-row messages checked below name energy.txt and stage_difficulty.txt, not test.txt.
TSVManager::TSVData Row(int id, std::vector<TSVManager::Entry> cells) {
    TSVManager::TSVData row;
    row.ID = id;
    row.entries = std::move(cells);
    row.file = std::make_shared<const std::string>("test.txt");
    return row;
}

class GlobalTest : public ::testing::Test {
protected:
    // Preferences, notifications, stage, race counter and configuration are reached through
    // statics, so a value left by one test would change the next one's result.
    void SetUp() override {
        platform::Prefs::Install(nullptr);
        Notifications::ResetForTests();
        timerCalls.clear();
        StageController::s_currentStageID = 0;
        SessionInfo::GameCounter = 0;
        ConfigurationManager::Instancce().configuration = DownloadedConfiguration{};

        // The scenes have empty loaders: loading one changes the current scene but adds no menu or
        // race display, which each test creates itself when it wants one.
        engine.Scenes().Register("MainMenu", 1, [] {});
        engine.Scenes().Register("Hawaii_Final", 4, [] {});
        TSVManager& tables = engine::CreateObject("TSVManager").AddComponent<TSVManager>();
        // One row with ID 0 per table is enough for the defaults and also makes any higher level
        // or stage a missing row.
        tables._EnergyData = {
            Row(0, {{"gas_time_regen", "10"}, {"gas_max_count", std::to_string(kTankSize)}})};
        tables._StageDifficultyData = {Row(0, {{"gas_cost", std::to_string(kStageGasCost)}})};
    }

    // Runs even when an ASSERT ended the test early, so a changed configuration or a fixed clock
    // does not leak into other tests.
    void TearDown() override {
        ConfigurationManager::Instancce().configuration = DownloadedConfiguration{};
        engine::WallClock::UseSystem();
    }

    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }

    // As a member it exists before SetUp creates objects in it and is destroyed with the fixture,
    // giving each test its own engine.
    engine::Engine engine;
};

TEST_F(GlobalTest, NewPlayerDefaults) {
    EXPECT_EQ(Global::CurrentFuel(), 15);
    // The capacity is a level, not an amount: level 0 selects the row whose tank size is 15.
    EXPECT_EQ(Global::FuelCapacity(), 0);
    EXPECT_EQ(Global::MaxGasSize(), kTankSize);
    EXPECT_EQ(Global::TimeToRefill(), 10);
    EXPECT_EQ(Global::RacesPlayed(), 0);
    EXPECT_EQ(Global::SessionsCount(), 0);
    EXPECT_EQ(Global::FavouriteCarName(), "None");
    EXPECT_TRUE(Global::CanShowAds());

    // One race moves two counters, the stored total and the session's own GameCounter.
    Global::IncreaseRacesPlayed();
    EXPECT_EQ(Global::RacesPlayed(), 1);
    EXPECT_EQ(SessionInfo::GameCounter, 1);
}

// SetFuel adds to the stored amount instead of replacing it. 10 + 5 lands exactly on 15 and 10 +
// 100 is cut to 15; INT_MAX - 1 + INT_MAX must also end at 15 instead of wrapping to a negative
// amount.
TEST_F(GlobalTest, FuelReachingTheTankStoresTheTankSizeAndStopsTheTimer) {
    struct Case {
        int stored;
        int added;
    };
    // Below, exactly at and past the tank, and a sum that does not fit in an int.
    for (const Case& c : {Case{10, 5}, Case{10, 100}, Case{INT_MAX - 1, INT_MAX}}) {
        // The same addition runs in both scenes because the timer to stop belongs to a different
        // class in each.
        for (const char* scene : {"MainMenu", "Hawaii_Final"}) {
            SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.added) + " in " + scene);
            ASSERT_TRUE(engine.Scenes().LoadNow(scene));
            auto& hud = engine::CreateObject("hud");
            if (std::string(scene) == "MainMenu")
                hud.AddComponent<RecordingMenu>();
            else
                hud.AddComponent<RecordingDisplay>();
            // Every pass has to start afresh: the previous one left a full tank, a cancelled
            // reminder and recorded calls behind.
            Prefs().SetInt(Keys::fuel, c.stored);
            Notifications::ResetForTests();
            timerCalls.clear();

            Global::SetFuel(c.added);

            EXPECT_EQ(Global::CurrentFuel(), kTankSize);
            // The tank-full reminder has its own id; the starter pack's reminder (1) stays scheduled.
            EXPECT_EQ(Notifications::CancelledIds(), std::vector<int>{Notifications::FuelFullId});
            // The comparison includes the order: the menu timer slides out before it is stopped.
            if (std::string(scene) == "MainMenu")
                EXPECT_EQ(timerCalls, (std::vector<std::string>{"menu.SlideOut", "menu.Stop"}));
            else
                EXPECT_EQ(timerCalls, std::vector<std::string>{"race.GasTimerStop"});
        }
    }
}

// With nothing stored the fuel starts at 15, so adding -4 gives 11. The tank is no longer full, so
// the timer slides in and the tank-full reminder stays scheduled.
TEST_F(GlobalTest, FuelBelowTheTankShowsTheMenuTimer) {
    ASSERT_TRUE(engine.Scenes().LoadNow("MainMenu"));
    engine::CreateObject("menu").AddComponent<RecordingMenu>();
    Global::SetFuel(-4);
    EXPECT_EQ(Global::CurrentFuel(), 11);
    EXPECT_EQ(timerCalls, std::vector<std::string>{"menu.SlideIn"});
    EXPECT_TRUE(Notifications::CancelledIds().empty());
}

TEST_F(GlobalTest, FullTankInARaceWithoutDisplayStopsNoTimer) {
    ASSERT_TRUE(engine.Scenes().LoadNow("Hawaii_Final"));
    // Guards the premise: with a display present, the null branch of the timer stop would not be
    // reached.
    ASSERT_EQ(GameInterface::instance, nullptr);
    Global::SetFuelToFull();
    EXPECT_EQ(Global::CurrentFuel(), kTankSize);
    EXPECT_TRUE(timerCalls.empty());
}

// The unlimited flag wins over the stored amount: both adding 5 and removing 2 leave 0, and 0
// still passes the check against a cost of 3.
TEST_F(GlobalTest, UnlimitedFuelNeverChangesAndAlwaysSuffices) {
    Prefs().SetInt(Keys::unlimitedGas, 1);
    Prefs().SetInt(Keys::fuel, 0);
    Global::SetFuel(5);
    Global::RemoveFuel(2);
    EXPECT_EQ(Global::CurrentFuel(), 0);
    EXPECT_TRUE(Global::IsEnoughFuel());
}

TEST_F(GlobalTest, ChargingFollowsTheStageCostAndTheKillSwitch) {
    // Probes both sides of the limit: 2 is too little for a cost of 3, while exactly 3 is enough.
    Prefs().SetInt(Keys::fuel, kStageGasCost - 1);
    EXPECT_FALSE(Global::IsEnoughFuel());
    Prefs().SetInt(Keys::fuel, kStageGasCost);
    EXPECT_TRUE(Global::IsEnoughFuel());

    Global::RemoveFuel(kStageGasCost);
    EXPECT_EQ(Global::CurrentFuel(), 0);

    // With the fuel system off nothing is charged, but the check still compares fuel and cost.
    ConfigurationManager::Instancce().configuration.fuelAvailable = false;
    Prefs().SetInt(Keys::fuel, 1);
    Global::RemoveFuel(kStageGasCost);
    EXPECT_EQ(Global::CurrentFuel(), 1);
    EXPECT_FALSE(Global::IsEnoughFuel());
}

TEST_F(GlobalTest, FavouriteCarNameOutsideTheCatalogueIsNone) {
    CarsData& catalogue = engine::CreateObject("CarsData").AddComponent<CarsData>();
    auto car = std::make_shared<CarsData::CarData>();
    car->displayName = "Kolvo R1";
    // With a single car, index 0 is the only valid one; 1 is already past the end, and INT_MAX and
    // the negative values must not reach the list.
    catalogue.cars = {car};
    for (const auto& [index, name] : std::vector<std::pair<int, std::string>>{
             {-1, "None"}, {0, "Kolvo R1"}, {1, "None"}, {-5, "None"}, {INT_MAX, "None"}}) {
        Prefs().SetInt(Keys::favouriteCarIndex, index);
        EXPECT_EQ(Global::FavouriteCarName(), name) << index;
    }
}

TEST_F(GlobalTest, StoredCameraViewOverridesTheKillSwitchDefault) {
    struct Case {
        int stored;
        bool killSwitchFpp;
        bool fpp;
    };
    // A stored 0 means no choice yet, so the configuration decides. A stored 1 forces the
    // first-person view and -1 forces it off, each tested against the opposite configuration
    // value.
    for (const Case& c :
         {Case{0, true, true}, Case{0, false, false}, Case{1, false, true}, Case{-1, true, false}}) {
        Prefs().SetInt(Keys::camFPPorTPP, c.stored);
        ConfigurationManager::Instancce().configuration.defaultCameraFpp = c.killSwitchFpp;
        EXPECT_EQ(Global::isFPP(), c.fpp) << c.stored << " " << c.killSwitchFpp;
    }
}

TEST_F(GlobalTest, LevelsAndStagesWithoutARowKeepTheBalance) {
    std::vector<std::string> problems;
    // Collects log messages in a local list captured by reference, so the sink must be removed
    // before this test returns.
    engine::Log::SetSink(
        [&](engine::Log::Level, std::string_view message) { problems.emplace_back(message); });

    // A capacity level past the energy table (one level here) is its top level, not a tank of 0.
    Global::SetFuelCapacity(3);
    EXPECT_EQ(Global::FuelCapacity(), 3) << "the stored level is left as it is";
    EXPECT_EQ(Global::MaxGasSize(), kTankSize);
    EXPECT_EQ(Global::CurrentFuel(), kTankSize);
    // The limit for level 3 is still the 15 of level 0, so 15 + 1 is cut back to 15.
    Global::SetFuel(1);
    EXPECT_EQ(Global::CurrentFuel(), kTankSize);
    EXPECT_EQ(Global::TimeToRefill(), 10);

    // A stage without a row costs what the first stage costs, not nothing.
    StageController::s_currentStageID = 40;
    Prefs().SetInt(Keys::fuel, kStageGasCost - 1);
    EXPECT_FALSE(Global::IsEnoughFuel());
    Global::RemoveFuel(TSVManager::instance->GasCost(StageController::s_currentStageID));
    // RemoveFuel has no floor at 0: 2 less the fallback cost of 3 is stored as -1.
    EXPECT_EQ(Global::CurrentFuel(), -1);

    engine::Log::SetSink({});
    const auto mentions = [&](std::string_view text) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // Several calls above look up the missing level, yet exactly one message may name it.
    EXPECT_EQ(mentions("energy.txt: no level 3"), 1) << "said once, however often it is read";
    EXPECT_EQ(mentions("stage_difficulty.txt: no row 40"), 1);
}

// Counters and scores saturate instead of overflowing, in both directions and for both number
// types.
TEST_F(GlobalTest, StoredCountersAndScoresStopAtTheEndsOfTheirType) {
    Prefs().SetInt(Keys::sessionsCount, INT_MAX);
    Prefs().SetInt(Keys::racesPlayed, INT_MAX);
    SessionInfo::GameCounter = INT_MAX;
    Global::IncreaseSessionCount();
    Global::IncreaseRacesPlayed();
    EXPECT_EQ(Global::SessionsCount(), INT_MAX) << "a wrapped count would read as a first launch";
    EXPECT_EQ(Global::RacesPlayed(), INT_MAX);
    EXPECT_EQ(SessionInfo::GameCounter, INT_MAX);

    struct IntCase {
        int stored;
        int added;
        int after;
    };
    // Only the ends of int are limits: 5 - 7 is stored as -2, so a score may go below zero.
    for (const IntCase& c : {IntCase{INT_MAX, 1, INT_MAX}, IntCase{INT_MAX - 1, INT_MAX, INT_MAX},
                             IntCase{INT_MIN, -1, INT_MIN}, IntCase{5, -7, -2}}) {
        Prefs().SetInt(Keys::deadCount, c.stored);
        Global::AddToScore(Keys::deadCount, c.added);
        EXPECT_EQ(Prefs().GetInt(Keys::deadCount), c.after) << c.stored << " + " << c.added;
    }
    const float top = std::numeric_limits<float>::max();
    struct FloatCase {
        float stored;
        float added;
        float after;
    };
    // Doubling the largest float would give infinity; the stored score must stay at the largest
    // finite value instead. The float argument selects the overload that works on a float
    // preference.
    for (const FloatCase& c :
         {FloatCase{top, top, top}, FloatCase{-top, -top, -top}, FloatCase{1.5f, 2.0f, 3.5f}}) {
        Prefs().SetFloat("distance", c.stored);
        Global::AddToScore("distance", c.added);
        EXPECT_EQ(Prefs().GetFloat("distance"), c.after) << c.stored << " + " << c.added;
    }
}

// Both a landscape and a portrait size are used: an integer division would turn 1080 / 2340 into
// 0.
TEST_F(GlobalTest, ScreenRatioIsWidthOverHeight) {
    engine::Screen::SetResolution(1280, 720);
    EXPECT_FLOAT_EQ(Global::GetScreenRatio(), 1280.0f / 720.0f);
    engine::Screen::SetResolution(1080, 2340);
    EXPECT_FLOAT_EQ(Global::GetScreenRatio(), 1080.0f / 2340.0f);
    // The resolution is shared by the process and TearDown does not restore it, so this test does.
    engine::Screen::Reset();
}

TEST_F(GlobalTest, LastActivityNeverMovesBackwards) {
    // With a zero offset local time equals the fixed UTC time, so the expected text can be written
    // out directly.
    engine::WallClock::SetUtcOffset(seconds{0});
    engine::WallClock::SetFixed(sys_days{2026y / June / 10} + hours{12});
    const std::string now = "2026-06-10 12:00:00";
    struct Case {
        std::string stored;
        std::string after;
    };
    // Empty or unreadable text counts as older than now and is replaced. A stored time in the
    // future, as after the clock was set back, is kept.
    for (const Case& c :
         {Case{"", now}, Case{"2026-06-10 11:59:59", now}, Case{"not a date", now},
          Case{"2026-06-10 12:00:00", now}, Case{"2026-07-01 08:00:00", "2026-07-01 08:00:00"}}) {
        Prefs().SetString(Keys::lastActivity, c.stored);
        Global::SetLastActivity();
        EXPECT_EQ(Prefs().GetString(Keys::lastActivity), c.after) << c.stored;
    }
}

}  // namespace
