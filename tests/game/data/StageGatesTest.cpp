// A stage whose gate distances and gate times differ in number cannot be raced with its gates: the table
// load says which table and stage, and the stage has no gates (the other stages keep theirs).
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Engine.h"
#include "game/data/TSVManager.h"

namespace {

TEST(StageGatesTest, UnequalGateListsAreRejectedAtLoadNamingTheTable) {
    datatest::TempFolders folders;
    datatest::LogCapture log;
    folders.WriteResource("stage_difficulty.txt",
                          "Stages\n"
                          "Test rows\n"
                          "stage\tstage_starting_time\tfinish_distance\ttimepoint_distance\ttimepoint_time\n"
                          "0\t55\t2000\t1000;1500\t30;20\n"
                          "1\t56\t2100\t1000;1500;1800\t30;20\n");
    engine::Engine engine;
    TSVManager& tables = engine::CreateObject("TSVManager").AddComponent<TSVManager>();
    engine.Step();
    EXPECT_EQ(tables.TimeGatesDistances(0).size(), 2u);
    EXPECT_EQ(tables.TimeGateBonus(0).size(), 2u);
    EXPECT_TRUE(tables.TimeGatesDistances(1).empty());
    EXPECT_TRUE(tables.TimeGateBonus(1).empty());
    EXPECT_TRUE(log.Mentions("stage_difficulty.txt, stage 1: 3 gate distances"))
        << testing::PrintToString(log.problems);
    EXPECT_FLOAT_EQ(tables.StageFinishDistance(1), 2100.0f);
}

}  // namespace
