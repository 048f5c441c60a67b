/*
 * Checks the arithmetic of fuel refills over time, with all times passed in, so no real clock is
 * involved. Next takes the tables, a capacity level, the stored time of the last refill as text
 * and the current time. It answers with the fuel to add, the time to store and a countdown text.
 */
#include "game/menus/FuelRefill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/TSVManager.h"

namespace {

using namespace std::chrono;

TSVManager::TSVData Energy(int level, int minutes, int fuel) {
    TSVManager::TSVData row;
    row.ID = level;
    row.entries = {{"gas_time_regen", std::to_string(minutes)}, {"gas_regen", std::to_string(fuel)}};
    row.file = std::make_shared<const std::string>("energy.txt");
    return row;
}

class FuelRefillTest : public ::testing::Test {
protected:
    // Level 2 is slower than level 0 on purpose, so using the wrong row's interval shows up in the
    // results.
    FuelRefillTest() { tables._EnergyData = {Energy(0, 10, 1), Energy(1, 5, 2), Energy(2, 30, 3)}; }

    static DateTimeText::LocalTime At(int minutes, int seconds = 0) {
        // The parameters hide the names minutes and seconds, so the chrono types need their full
        // names here.
        return DateTimeText::Parse("2026-03-01 12:00:00") + std::chrono::minutes(minutes) +
               std::chrono::seconds(seconds);
    }
    static std::string Text(DateTimeText::LocalTime time) { return DateTimeText::Format(time); }

    engine::Engine engine;
    // Must stay below engine: members are initialised in order of declaration, and the object
    // needs a running engine.
    TSVManager& tables = engine::CreateObject("TSVManager").AddComponent<TSVManager>();
};

TEST_F(FuelRefillTest, AStepFiresOnTheLevelsIntervalAndKeepsTimeBeyondWholeIntervals) {
    struct Case {
        const char* what;
        int level;
        int minutesLater;
        int fuel;
        // Minutes after the start that are stored as the last refill.
        int storedMinutes;
    };
    // Whole intervals count and the rest is carried. At level 1, 12 minutes hold two 5-minute
    // steps of 2 fuel, so 4 is added and minute 10 is stored, leaving 2 minutes towards the next
    // step. Level 7 uses row 2: 60 / 30 = 2 steps of 3 fuel, 6 in all.
    const Case cases[] = {
        {"two 5-minute steps at level 1", 1, 12, 4, 10},
        {"two 10-minute steps at level 0, 5 minutes carried", 0, 25, 2, 20},
        // A level slower than the first one used to be reset every 10 minutes and never fill.
        {"a 30-minute level fires after 30 minutes", 2, 31, 3, 30},
        {"levels past the table read its last row", 7, 60, 6, 60},
        {"a negative level reads the first row", -3, 10, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FuelRefill::Step step = FuelRefill::Next(tables, c.level, Text(At(0)), At(c.minutesLater));
        EXPECT_TRUE(step.refilled);
        EXPECT_EQ(step.fuel, c.fuel);
        EXPECT_EQ(step.storeTime, Text(At(c.storedMinutes)));
    }
}

TEST_F(FuelRefillTest, BeforeAStepItCountsDown) {
    // 20 of the level's 30 minutes passed: nothing is added and nothing stored.
    const FuelRefill::Step early = FuelRefill::Next(tables, 2, Text(At(0)), At(20, 15));
    // An empty storeTime means there is nothing new to store, and 30:00 less 20:15 leaves 09:45.
    EXPECT_FALSE(early.refilled);
    EXPECT_EQ(early.storeTime, "");
    EXPECT_EQ(early.countdown, "09:45");
    // A clock set back before the stored time counts down for longer than the interval.
    EXPECT_EQ(FuelRefill::Next(tables, 0, Text(At(0)), At(-5)).countdown, "15:00");
}

TEST_F(FuelRefillTest, ANewTimerOnlyStartsAndAnUnreadableTimeFillsFromNow) {
    // Empty text means no timer has run yet: it starts now and adds no fuel.
    const FuelRefill::Step start = FuelRefill::Next(tables, 0, "", At(3));
    EXPECT_FALSE(start.refilled);
    EXPECT_EQ(start.storeTime, Text(At(3)));

    // Unreadable text counts as year 1, so the 10-minute intervals since then number in the
    // millions and fill any tank. The time stored is now itself, not the last whole interval.
    const FuelRefill::Step garbled = FuelRefill::Next(tables, 0, "yesterday-ish", At(3));
    EXPECT_TRUE(garbled.refilled);
    EXPECT_GT(garbled.fuel, 1000);
    EXPECT_EQ(garbled.storeTime, Text(At(3))) << "counting on from year 1 would refill after every race";
}

TEST_F(FuelRefillTest, CountdownTexts) {
    // Minutes and seconds have at least two digits, and minutes do not roll over into hours: 6000
    // seconds is 100:00.
    const std::pair<long long, const char*> cases[] = {{545, "09:05"},   {605, "10:05"}, {65, "01:05"},
                                                       {6000, "100:00"}, {0, "00:00"},   {599, "09:59"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FuelRefill::Countdown(seconds), text) << seconds;
}

}  // namespace
