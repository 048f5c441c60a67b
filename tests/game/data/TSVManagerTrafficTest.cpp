/*
 * Checks the traffic side of TSVManager: the difficulty curve along the road, the spawn intervals
 * and distances, and the weighted pick of the next vehicle. The manager is used as a plain object,
 * without an engine. Table tests set the play mode and rows, call CreateDifficultyData or
 * CreateSpawnCarsTable to build the working data, and only then read the lookups. Pick tests fill
 * SpawnCarsList directly; a successful pick changes its counters, so the order of picks matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "platform/prefs/Prefs.h"

namespace {

using Car = TSVManager::SpawningCar;

// The cells given to DifficultyRow follow this order without the leading mode, for which it puts
// in key 0, one_line.
const std::string kDifficultyHeader = "mode\tx1\ty\tx2\tx3\tz1\tz2\tz3\tz_max\tcar_spawn_modif\n";

class TrafficTablesTest : public ::testing::Test {
protected:
    // The preference store is process-wide, so it is replaced before and after a test; otherwise a
    // stored traffic setting could reach the next one.
    TrafficTablesTest() { platform::Prefs::Install(nullptr); }
    ~TrafficTablesTest() override {
        Global::playModeType = Global::one_line;
        platform::Prefs::Install(nullptr);
    }

    // One difficulty.txt row for one_line.
    void DifficultyRow(const std::string& cells) {
        ASSERT_TRUE(TSVManager::ParseTable(tables._DifficultyFileName,
                                           "title\nnotes\n" + kDifficultyHeader + "0\t" + cells + "\n",
                                           tables._DifficultyData));
    }

    TSVManager tables;
};

TEST_F(TrafficTablesTest, DifficultyRisesToThePeakRelapsesAndStartsTheNextCycleHigher) {
    DifficultyRow("1000\t0\t200\t200\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3");
    tables.CreateDifficultyData();
    // Each result is z_max less the curve. At 500 the curve stands at z1, so 1.5 - 0.3 = 1.2. Over
    // x2, from 1000 to 1200, it climbs to z2, passing 0.4 at 1100. Over x3 it falls to z3, passing
    // 0.45 at 1300 and reaching 0.4 at 1400, so 1.5 - 0.4 = 1.1.
    const struct {
        int distance;
        float difficulty;
    } cases[] = {{500, 1.2f}, {1100, 1.1f}, {1200, 1.0f}, {1300, 1.05f}, {1400, 1.1f}};
    for (const auto& c : cases)
        EXPECT_NEAR(tables.GetDifficulty(c.distance), c.difficulty, 1e-5f) << c.distance;
    // CurrentDifficulty is static and keeps the curve value of the latest GetDifficulty call, here
    // the one for 1400.
    EXPECT_NEAR(TSVManager::Difficulty::CurrentDifficulty(), 0.4f, 1e-5f) << "before the subtraction";
    EXPECT_EQ(tables.GetCarToSpawnCount(0), 9);
    EXPECT_EQ(tables.GetCarToSpawnCount(6), 3);
}

TEST_F(TrafficTablesTest, FreeModeDrivesAtOneAndKeepsTheLimitsOfTheLastCurve) {
    Global::playModeType = Global::free_mode;
    // No difficulty row has been parsed at this point: free mode takes nothing from the table and
    // leaves the limits alone. The second half shows the same with the limits 9 to 3 left over
    // from one_line.
    tables.CreateDifficultyData();
    EXPECT_EQ(tables.GetCarToSpawnCount(0), 14) << "first race after launch: the defaults";
    EXPECT_EQ(tables.GetCarToSpawnCount(6), 2);

    Global::playModeType = Global::one_line;
    DifficultyRow("1000\t0\t200\t200\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3");
    tables.CreateDifficultyData();
    Global::playModeType = Global::free_mode;
    tables.CreateDifficultyData();
    EXPECT_EQ(tables.GetCarToSpawnCount(0), 9);
    EXPECT_FLOAT_EQ(tables.GetDifficulty(500), 1.0f);
}

TEST_F(TrafficTablesTest, RowsThatWouldDivideByZeroAreRejectedForTheDefaultCurve) {
    // The rows fail in different ways: an x3 of zero, modest lengths that clash with a y of 500,
    // and values outside the range of their column. The message names one column when that column
    // alone is at fault, and four when only their combination is.
    const struct {
        const char* cells;
        const char* message;
    } cases[] = {
        {"1000\t0\t200\t0\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3", "difficulty.txt: row 0, column x3"},
        {"100\t500\t100\t100\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3",
         "difficulty.txt: row 0, columns x1, y, x2, x3"},
        {"0\t0\t0\t0\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3", "difficulty.txt: row 0, column x3"},
        // Lengths whose int sum wraps round to 0 or below.
        {"2147483647\t0\t1\t2147483647\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3",
         "difficulty.txt: row 0, column x1: '2147483647' must lie in 0..10000000"},
        {"1\t0\t2147483647\t1\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3", "difficulty.txt: row 0, column x2"},
        {"1000\t-2147483648\t200\t200\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3", "difficulty.txt: row 0, column y"},
        {"-5\t0\t200\t200\t0.3\t0.5\t0.4\t1.5\t9;8;7;6;5;4;3", "difficulty.txt: row 0, column x1"},
    };
    for (const auto& c : cases) {
        datatest::LogCapture log;
        DifficultyRow(c.cells);
        tables.CreateDifficultyData();
        EXPECT_TRUE(log.Mentions(c.message)) << c.cells;
        EXPECT_EQ(tables.DifficultyModder.TotalDistance, 1400) << c.cells;
        // The first limit in these rows is 9, so 14 shows that the defaults took over.
        EXPECT_EQ(tables.GetCarToSpawnCount(0), 14) << c.cells;
        EXPECT_NEAR(tables.GetDifficulty(500), 1.2f, 1e-5f) << c.cells;
    }
}

TEST_F(TrafficTablesTest, TooFewSpeedBandsKeepTheDefaultLimits) {
    datatest::LogCapture log;
    // Three limits stand where seven are expected, so the default answers for band 6.
    DifficultyRow("1000\t0\t200\t200\t0.3\t0.5\t0.4\t1.5\t9;8;7");
    tables.CreateDifficultyData();
    EXPECT_TRUE(log.Mentions("difficulty.txt: row 0, column car_spawn_modif"));
    EXPECT_EQ(tables.GetCarToSpawnCount(6), 2);
    EXPECT_EQ(tables.DifficultyModder.TotalDistance, 1400) << "the lengths of the row still hold";
}

TEST_F(TrafficTablesTest, FreeModeScalesIntervalsAndDistancesByTheStoredTrafficSetting) {
    ASSERT_TRUE(TSVManager::ParseTable(
        tables._TrafficFileName,
        "t\nn\nrow\trace_mode\tspawn_chance\tcar_spawn_mod_speed\tcar_spawn_distance\tcar_spawn_distance2\t"
        "spawn_period_mod_speed\tspawn_period_mod_speed2\tspawn_period\tspawn_period2\tspawn_period3\n"
        "0\t0\t9\t120\t0.9\t0.7\t100\t150\t0.6\t0.4\t0.3\n"
        "1\t3\t5\t120\t1.0\t0.8\t100\t150\t0.6\t0.4\t0.2\n",
        tables._TrafficData));
    Global::playModeType = Global::free_mode;
    // The scale is 1.5 less the setting held to 0..1: 7.0 counts as 1 and gives 0.5. A higher
    // setting thus means shorter intervals and distances.
    const struct {
        float traffic;
        float scale;
    } cases[] = {{1.0f, 0.5f},
                 {0.0f, 1.5f},
                 {0.5f, 1.0f},
                 // Stored values the slider cannot write read as its nearest end.
                 {7.0f, 0.5f},
                 {-3.0f, 1.5f}};
    for (const auto& c : cases) {
        platform::Prefs::Current().SetFloat(Global::PrefKeyNames::traffic, c.traffic);
        // The setting is stored before the rebuild so that the rebuild can use it. The new list
        // replaces the old one: its size stays 1 over the five rounds.
        tables.CreateSpawnCarsTable();
        ASSERT_EQ(tables.SpawnListSize(), 1) << "only the rows of the play mode";
        EXPECT_FLOAT_EQ(tables.GetSpawnDistanceMod(0, 120), 1.0f * c.scale) << c.traffic;
        // The bounds are inclusive: 120 still takes the first distance and 121 the second. In the
        // same way 100 takes the first interval, 101 the second and 151 the third.
        EXPECT_FLOAT_EQ(tables.GetSpawnDistanceMod(0, 121), 0.8f * c.scale) << c.traffic;
        EXPECT_FLOAT_EQ(tables.GetSpawnPeriod(100), 0.6f * c.scale) << c.traffic;
        EXPECT_FLOAT_EQ(tables.GetSpawnPeriod(101), 0.4f * c.scale) << c.traffic;
        EXPECT_FLOAT_EQ(tables.GetSpawnPeriod(151), 0.2f * c.scale) << c.traffic;
    }
}

TEST_F(TrafficTablesTest, APickCoolsTheKindDownAndAgesEveryCoolDown) {
    Car sedan;
    sedan.defaultSpawnChance = 3.0f;
    sedan.spawnChanceMod = 0.5f;
    sedan.spawnModNum = 2;
    Car van;
    van.defaultSpawnChance = 1.0f;
    tables.SpawnCarsList = {sedan, van};

    // A draw of 2.5 lies within the sedan's 3, hence index 0. While its counter runs, the sedan
    // weighs spawnChanceMod itself, 0.5, not 3 times 0.5; with the van's 1 that makes the total of
    // 1.5.
    EXPECT_EQ(tables.GetCarIDToSpawn(2.5f), 0);
    EXPECT_EQ(tables.SpawnCarsList[0].counter, 2);
    EXPECT_FLOAT_EQ(tables.SpawnListTotalChance(), 1.5f);
    EXPECT_EQ(tables.GetCarIDToSpawn(1.2f), 1) << "0.5 while cooling down, so 1.2 reaches the van";
    EXPECT_EQ(tables.SpawnCarsList[0].counter, 1);
    EXPECT_EQ(tables.GetCarIDToSpawn(9.0f), 0) << "a draw above the total";
    EXPECT_EQ(tables.SpawnCarsList[0].counter, 1) << "changes nothing";
}

TEST_F(TrafficTablesTest, APickedTruckCoolsDownEveryTruck) {
    Car sedan;
    sedan.defaultSpawnChance = 10.0f;
    Car bus;
    bus.defaultSpawnChance = 5.0f;
    bus.spawnChanceMod = 1.0f;
    bus.isTruck = true;
    bus.truckSpawnBlock = 4;
    Car lorry = bus;
    tables.SpawnCarsList = {sedan, bus, lorry};

    // 12 passes the sedan's 10 and falls in the bus's share, which ends at 15. The block length
    // goes to both trucks, picked or not, and the next pick takes one off each.
    EXPECT_EQ(tables.GetCarIDToSpawn(12.0f), 1);
    EXPECT_EQ(tables.SpawnCarsList[1].counter, 4);
    EXPECT_EQ(tables.SpawnCarsList[2].counter, 4);
    EXPECT_EQ(tables.GetCarIDToSpawn(1.0f), 0);
    EXPECT_EQ(tables.SpawnCarsList[2].counter, 3);
    EXPECT_FLOAT_EQ(tables.SpawnCarsList[2].Weight(), 1.0f);
}

TEST_F(TrafficTablesTest, ADrawThatNoEntryReachesPicksNothingAndAgesNothing) {
    Car cooling;
    cooling.defaultSpawnChance = 1.0f;
    cooling.spawnChanceMod = 5.0f;
    cooling.counter = 1;
    Car plain;
    plain.defaultSpawnChance = 1.0f;
    tables.SpawnCarsList = {cooling, plain};

    // The total is 6 before the pick; the cool-down ending during it leaves only 2 to reach.
    EXPECT_EQ(tables.GetCarIDToSpawn(5.5f), -1);
    // Ageing comes before weighing: in the attempt the counter would reach 0 and the weight drop
    // from 5 to 1. As 5.5 is not above the first total of 6, the answer is -1 and not index 0, and
    // the counter still reads 1 afterwards.
    EXPECT_EQ(tables.SpawnCarsList[0].counter, 1);
    EXPECT_EQ(tables.SpawnCarsList[1].counter, 0);
}

}  // namespace
