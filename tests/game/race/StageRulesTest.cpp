// The rules of the story stages and the end-of-race cash that need no race scene: missions, stars and their
// unlocks, the pin labels, the cash columns and the daily race's lock.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/frame/DateTimeText.h"
#include "game/frame/Global.h"
#include "game/race/DailyQuest.h"
#include "game/race/ResultBonusWindow.h"
#include "game/race/ResultWindow.h"
#include "game/race/StageController.h"
#include "game/race/StageMission.h"
#include "game/race/StarsController.h"
#include "platform/prefs/Prefs.h"

namespace {

using Mission = StageMission;
using Type = StageMission::MissionType;

// Preferences, log sink, clock and the Global fields are shared by the whole process, so the
// constructor starts from fresh preferences and the destructor puts back what the tests change.
class StageRulesTest : public ::testing::Test {
protected:
    StageRulesTest() {
        platform::Prefs::Install(nullptr);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    }
    ~StageRulesTest() override {
        engine::Log::SetSink({});
        engine::WallClock::UseSystem();
        Global::sceneType = Global::suburbs;
        Global::dailyReward = 200;
    }
    static platform::Prefs& Prefs() { return platform::Prefs::Current(); }
    engine::Engine engine;
};

TEST_F(StageRulesTest, MissionsClampProgressAndPayOnlyOnceReached) {
    Mission overtakes(Type::OVERTAKE, 5, 100);
    overtakes.Progress(9);
    EXPECT_EQ(overtakes.Progress(), 5);
    // The reward is all or nothing: 4 of 5 pays 0, not a share.
    EXPECT_EQ(overtakes.CheckAndGetReward(4), 0);
    EXPECT_EQ(overtakes.CheckAndGetReward(5), 100);
    EXPECT_EQ(overtakes.MissionName(), "Overtake\nMission");
    // Wrong-way conditions come as metres and are rounded, halves to the even neighbour.
    EXPECT_EQ(Mission(Type::WRONG_WAY, 1700.5f, 200)._Condition, 1700);
    EXPECT_EQ(Mission(Type::WRONG_WAY, 1701.5f, 200)._Condition, 1702);
    // The distance reached is rounded like the condition: 1699.6 becomes 1700 and pays.
    EXPECT_EQ(Mission(Type::WRONG_WAY, 1700.0f, 200).CheckAndGetReward(1699.6f), 200);
    EXPECT_EQ(Mission(Type::WRONG_WAY, 1700.0f, 200).ConditionString(), "1,700");
    // A stage without the mission: no line, a "-" in the menu.
    const Mission none(Type::WRONG_WAY, 0, 0);
    EXPECT_FALSE(none.IsAvailable());
    EXPECT_EQ(none.ConditionString(), "-");
}

TEST_F(StageRulesTest, StarsOnlyGrowAndAWinWithStarsUnlocksTheNextStage) {
    // -1 stands for a locked stage, 0 for one that is open but has no stars yet.
    EXPECT_EQ(StarsController::GetStars(4), -1);
    StarsController::SetStars(4, 0);
    EXPECT_EQ(StarsController::GetStars(4), 0);
    EXPECT_EQ(StarsController::GetStars(5), -1) << "no stars, nothing unlocked";
    EXPECT_EQ(Prefs().GetInt("storyProgress", 0), 0);

    StarsController::SetStars(4, 2);
    EXPECT_EQ(StarsController::GetStars(5), 0);
    // storyProgress holds the ID of the furthest stage unlocked: winning stage 4 stores 5.
    EXPECT_EQ(Prefs().GetInt("storyProgress", 0), 5);
    StarsController::SetStars(4, 1);
    EXPECT_EQ(StarsController::GetStars(4), 2) << "a replay with fewer stars keeps the stored value";
    // A later stage won does not lower the progress of an earlier one.
    StarsController::SetStars(9, 1);
    StarsController::SetStars(4, 3);
    // Stage 9 stored 10; winning stage 4 again would give 5, and the larger value stays.
    EXPECT_EQ(Prefs().GetInt("storyProgress", 0), 10);
}

// IDs count from zero, labels from one, padded to two digits.
TEST_F(StageRulesTest, PinLabelsCountFromOneWithTwoDigits) {
    EXPECT_EQ(StageController::StageLabel(0), "01");
    EXPECT_EQ(StageController::StageLabel(8), "09");
    EXPECT_EQ(StageController::StageLabel(9), "10");
    EXPECT_EQ(StageController::StageLabel(59), "60");
}

TEST_F(StageRulesTest, CashColumnsAreTruncatedEachOnItsOwn) {
    struct Case {
        const char* what;
        ResultWindow::CashRates rates;
        ResultWindow::RaceFigures race;
        ResultWindow::Cash want;
    };
    // The distance rate divides (2500 m at 25 gives 100) and a rate of 0 pays nothing; the other
    // rates multiply. The expected values fit a bonus whose part above 1 is added to the rate: (2
    // + 0.5) * 3 = 7.5 gives 7, where multiplying by 1.5 would give 9. Likewise (4 + 0.2) * 3.3 =
    // 13.86 gives 13. Figures left out of a row take their defaults.
    const Case cases[] = {
        {"999 m at 1000 m a cash", {1000, 1, 1, 1}, {999.0f}, {0, 0, 0, 0}},
        {"bonus 1.5 on 2 a near miss, 3 near misses", {25, 2, 1, 1}, {0.0f, 3, 0, 0, 1.5f}, {0, 7, 0, 0}},
        {"seconds above 100 and on the wrong side",
         {25, 10, 2, 4},
         {2500.0f, 0, 10.9f, 3.3f, 1.0f, 1.0f, 1.2f},
         {100, 0, 21, 13}},
        {"a row without a distance rate pays no distance", {0, 1, 1, 1}, {5000.0f}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResultWindow::Cash cash = ResultWindow::RaceCash(c.rates, c.race);
        EXPECT_EQ(cash.distance, c.want.distance);
        EXPECT_EQ(cash.overtakes, c.want.overtakes);
        EXPECT_EQ(cash.over100, c.want.over100);
        EXPECT_EQ(cash.wrongWay, c.want.wrongWay);
    }
}

// The two doublings multiply: 10 * 50 = 500, then 1000, then 2000.
TEST_F(StageRulesTest, DailyCashDoublesForOwnedDoubleCashAndAgainAtNight) {
    Global::dailyReward = 50;
    EXPECT_EQ(ResultBonusWindow::DailyCash(10), 500);
    Prefs().SetInt("doubleMoney", 1);
    EXPECT_EQ(ResultBonusWindow::DailyCash(10), 1000);
    Global::sceneType = Global::night_city;
    EXPECT_EQ(ResultBonusWindow::DailyCash(10), 2000);
}

// The text must parse, as the result is dereferenced without a check.
DateTimeText::LocalTime At(const char* text) {
    return *DateTimeText::TryParse(text);
}

// The local time's count since the epoch is reused as system time, which is right only while the
// UTC offset is zero.
void SetClock(const char* localText) {
    engine::WallClock::SetUtcOffset(std::chrono::seconds{0});
    engine::WallClock::SetFixed(std::chrono::system_clock::time_point{At(localText).time_since_epoch()});
}

TEST_F(StageRulesTest, DailyRaceLocksUntilTheNextMidnight) {
    SetClock("2026-03-28 23:59:00");
    EXPECT_FALSE(DailyQuest::StoredLock());
    // Lock both returns the coming midnight and stores it, so StoredLock finds it from here on.
    EXPECT_EQ(DailyQuest::Lock(), At("2026-03-29 00:00:00"));
    ASSERT_TRUE(DailyQuest::StoredLock());
    EXPECT_EQ(DailyQuest::CountdownText(*DailyQuest::StoredLock() - DateTimeText::Now()), "00:01:00");
    // The lock survives in the stored text and ends at midnight.
    SetClock("2026-03-29 00:00:00");
    // The end is exclusive: at the very second of midnight the race is open again.
    EXPECT_FALSE(DailyQuest::StoredLock());
    // Month and year ends are calendar days as well.
    EXPECT_EQ(DailyQuest::NextMidnight(At("2026-12-31 10:00:00")), At("2027-01-01 00:00:00"));
}

TEST_F(StageRulesTest, DailyLockThatDoesNotReadOrLiesTooFarAheadIsMended) {
    SetClock("2026-05-10 12:00:00");
    Prefs().SetString("lockTime", "next tuesday");
    // Text that cannot be parsed counts as no lock, so a damaged value cannot shut the player out.
    EXPECT_FALSE(DailyQuest::StoredLock());
    EXPECT_EQ(Prefs().GetString("lockTime", "?"), "");
    // The clock was set back two days after playing: the lock moves to the coming midnight.
    Prefs().SetString("lockTime", "2026-05-12 00:00:00");
    // Reading also repairs: the stored time lies 36 hours ahead while the next midnight is 12
    // hours away, so StoredLock cuts it back and writes the new time to the preferences.
    ASSERT_TRUE(DailyQuest::StoredLock());
    EXPECT_EQ(*DailyQuest::StoredLock(), At("2026-05-11 00:00:00"));
    EXPECT_EQ(Prefs().GetString("lockTime", ""), "2026-05-11 00:00:00");
}

}  // namespace
