/*
 * Checks how TSVManager lookups pick their row and cell, on tables parsed from text straight into
 * the manager's row vectors. A test fills the tables it needs with Set and then calls the
 * accessors, which consult the stored steering type and the global play mode at the time of the
 * call. Some answers pass through two tables, so both must be filled first. A search without a
 * match gives 0, or -1 for a shop order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Engine.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"

namespace {

// A manager that has not started (so it loads nothing by itself), given hand-written tables.
class TSVManagerAccessorsTest : public ::testing::Test {
protected:
    // The play mode is static and outlives the fixture, so it is put back on both sides of a test.
    void SetUp() override { Global::playModeType = Global::one_line; }
    void TearDown() override { Global::playModeType = Global::one_line; }

    static void Set(std::vector<TSVManager::TSVData>& rows, const std::string& header,
                    const std::vector<std::string>& lines) {
        // ParseTable passes over two free lines before the header, hence title and notes. If the
        // text is no table, the assertion leaves only this helper and the test runs on.
        std::string text = "title\nnotes\n" + header + "\n";
        for (const std::string& line : lines)
            text += line + "\n";
        ASSERT_TRUE(TSVManager::ParseTable("hand.txt", text, rows));
    }

    datatest::TempFolders folders;
    engine::Engine engine;
    TSVManager& tables = engine::CreateObject("TSVManager").AddComponent<TSVManager>();
};

TEST_F(TSVManagerAccessorsTest, GearsAndBrakesComeFromTheRowOfTheStoredControlType) {
    // Four velocity bounds make three gears, and gear g spans bounds g and g + 1: gear 1 runs from
    // 60 to 120. Gear 5 is held to 3, where both ends read the last bound, 180. The two rows share
    // key 0, so the steering type decides between them.
    Set(tables._SteeringData,
        "slot\tsteering_type\tvelocity\ttime_to_max\tturn_speed\tbrake_vel\ttime_to_brake",
        {"0\t0\t0;60;120;180\t1;2;3\t10;11\t40;80;160\t1.2", "0\t2\t0;50;100\t4;5\t20\t30;90\t0.8"});
    EXPECT_EQ(tables.GetGearsCount(0), 3);
    EXPECT_EQ(tables.GetVelocityMin(0, 5), 180) << "gear clamped to the gear count";
    EXPECT_EQ(tables.GetVelocityMax(0, 5), 180);
    EXPECT_EQ(tables.GetVelocityMin(0, 1), 60);
    EXPECT_EQ(tables.GetVelocityMax(0, 1), 120);
    EXPECT_EQ(tables.GetVelocityCarsMax(0), 180);
    EXPECT_EQ(tables.GetBrakeVelocityMin(0), 40);
    EXPECT_EQ(tables.GetBrakeVelocityMax(0), 160);
    EXPECT_FLOAT_EQ(tables.GetTurnSpeed(0, 9), 11.0f);

    platform::Prefs::Current().SetInt("steering", 2);
    EXPECT_EQ(tables.GetGearsCount(0), 2) << "the next lookup uses the swipe row";
    EXPECT_EQ(tables.GetVelocityCarsMax(0), 100);
    EXPECT_FLOAT_EQ(tables.GetBrakeTime(0), 0.8f);
}

TEST_F(TSVManagerAccessorsTest, UpgradeListsCountAndPriceDifferently) {
    Set(tables._CarsData,
        "slot\tspeed_price\tpremium_life\tpremium_time\tpremium_time_amount\tpower\tnear_miss_score",
        {"0\t0;100;200;400\t5;10\t0;20;40\t1;1.1;1.2\t100;120;150\t1.5"});
    // The lists follow three patterns. speed_price counts one less than its length and prices
    // upgrade n from position n + 1; premium_life counts its whole length and reads position n;
    // premium_time counts one less yet reads position n. Making one follow another would shift its
    // prices.
    EXPECT_EQ(tables.GetSpeedUpgradesCount(0), 3);
    EXPECT_EQ(tables.GetSpeedUpgradePrice(0, 0), 100);
    EXPECT_EQ(tables.GetSpeedUpgradePrice(0, 2), 400);
    EXPECT_EQ(tables.GetSpeedUpgradePrice(0, 3), 400) << "no further upgrade: the clamped last price";
    EXPECT_EQ(tables.GetLivesUpgradesCount(0), 2);
    EXPECT_EQ(tables.GetLifePrice(0, 1), 10);
    EXPECT_EQ(tables.GetExtraTimeUpgradesCount(0), 2);
    EXPECT_EQ(tables.GetExtraTimePrice(0, 1), 20);
    EXPECT_FLOAT_EQ(tables.GetExtraTimeMod(0, 2), 1.2f);
    EXPECT_EQ(tables.GetCarMaxPower(0), 150);
    EXPECT_FLOAT_EQ(tables.GetCarNearMissScore(0), 1.5f);
}

TEST_F(TSVManagerAccessorsTest, EconomyLookupsFollowTheirOwnKeys) {
    // The 9 in the row of day 0 would show up if combo 0 were used as the key.
    Set(tables._DailyRewards, "day\tdaily_soft\tweek_multiplier", {"0\t100\t9", "1\t200\t0.5"});
    EXPECT_FLOAT_EQ(tables.WeekMultiplier(0), 0.5f) << "combo 0 reads the row of day 1";
    // Row 8 sets both flags, which IsDoubleCash refuses and IsDoubleCashAndNoAds accepts. Its
    // cost_money cell holds IAP_NOADS in capitals, so that text finds row 8 and not row 6 with its
    // iap_noads.
    Set(tables._ShopData, "item\tdouble_cash\tno_ads\tiap_id\tcost_money",
        {"6\t0\t1\tiap_noads\t2.99", "7\t1\t0\tiap_double\t3.99", "8\t1\t1\tiap_both\tIAP_NOADS"});
    EXPECT_TRUE(tables.IsNoAds(6));
    EXPECT_TRUE(tables.IsDoubleCash(7));
    EXPECT_FALSE(tables.IsDoubleCash(8));
    EXPECT_TRUE(tables.IsDoubleCashAndNoAds(8));
    EXPECT_EQ(tables.InapOrder("iap_both"), 8);
    EXPECT_EQ(tables.InapOrder("IAP_NOADS"), 8) << "any cell matches, letter case counts";
    EXPECT_EQ(tables.InapOrder("3.99"), 7);
    Set(tables._PopupData, "order\tcurrency_type\tlabel\tiap_id",
        {"1\t0\t3\tiap_double", "1\t1\t2\tiap_noads"});
    EXPECT_EQ(tables.PopupLabelID(1, 1), 2) << "the row of the other currency is skipped";
    // The matching popup row names iap_noads, and 6 is the key of the shop row with that cell, so
    // the shop table has to be set before this call.
    EXPECT_EQ(tables.PopupPurchaseType(1, 1), 6);
    Set(tables._SKUData, "row\tiap_id\tiap_price", {"0\tpack1\t4.99"});
    // Letter case is ignored here, unlike in InapOrder.
    EXPECT_FLOAT_EQ(tables.IAPPrice("Pack1"), 4.99f);
    Set(tables._BuyOrderData, "id\tordered_purchases", {"5\t1"});
    EXPECT_TRUE(tables.FollowsOrder());
    EXPECT_EQ(tables.CurrentGas(3), 99);
}

TEST_F(TSVManagerAccessorsTest, StageTablesGiveStarsRewardsGatesAndFinishOffsets) {
    Set(tables._StageStarsData,
        "stage\tone_star_time\ttwo_star_time\tthree_time_star\tone_star_reward\ttwo_star_reward\tthree_star_"
        "reward\t"
        "repeat_one_star_reward",
        {"4\t0\t9\t15\t100\t200\t300\t10"});
    EXPECT_EQ(tables.GetStars(4, 15.0f), 2) << "exactly the three-star time is not above it";
    EXPECT_EQ(tables.GetStars(4, 15.5f), 3);
    // The comparison is strict at the low end too: a time equal to one_star_time, 0, earns no
    // star.
    EXPECT_EQ(tables.GetStars(4, 0.0f), 0);
    EXPECT_EQ(tables.GetReward(4, 3), 300);
    EXPECT_EQ(tables.GetReward(99, 0), 0) << "a star count outside 1 to 3 reads no row";
    EXPECT_EQ(tables.GetRewardForRepeating(4, 1), 10);
    Set(tables._RubberBandingData, "stage\tbike_id\tfinish_move", {"4\t3;5;3\t10;20;30"});
    // Bike 3 stands at positions 0 and 2 of bike_id, and the first match gives 10. Bike 7 is not
    // listed and gets 0.
    EXPECT_EQ(tables.GetFinishOffset(3, 4), 10);
    EXPECT_EQ(tables.GetFinishOffset(5, 4), 20);
    EXPECT_EQ(tables.GetFinishOffset(7, 4), 0);
    Set(tables._StageDifficultyData,
        "stage\tstage_mode\tstage_map_id\ttimepoint_distance\tvideo_continue_condition", {"4\t2\t3\t\t1"});
    EXPECT_EQ(tables.TimeGatesDistances(4), (std::vector<float>{0.0f})) << "an empty cell is one gate at 0";
    EXPECT_EQ(tables.StagePlayMode(4), Global::time_challenge);
    EXPECT_EQ(tables.StageSceneType(4), Global::night_city);
    EXPECT_TRUE(tables.CanVideoRevive(4));
    EXPECT_EQ(tables.StagesCount(), 1);
}

TEST_F(TSVManagerAccessorsTest, ModeTablesFollowThePlayModeAtEachCall) {
    // One table serves both modes, key 0 for one_line and key 3 for free_mode, so a change of mode
    // needs no new parse.
    Set(tables._ScoreData, "mode\tnear_miss_y\treset_t", {"0\t150\t5", "3\t90\t2.5"});
    EXPECT_EQ(tables.NearMissY(), 150);
    Global::playModeType = Global::free_mode;
    EXPECT_EQ(tables.NearMissY(), 90);
    EXPECT_FLOAT_EQ(tables.ResetT(), 2.5f);
}

TEST_F(TSVManagerAccessorsTest, AMissingKeyOrAnEmptyTableIsReportedAndReadsZero) {
    Set(tables._CarsData, "slot\tcar_price", {"0\t0"});
    datatest::LogCapture log;
    EXPECT_EQ(tables.GetCarPrice(14), 0);
    EXPECT_TRUE(log.Mentions("motorcycles.txt: no row 14"));
    EXPECT_EQ(tables.GetSpeedUpgradesCount(14), 0);
    EXPECT_FALSE(tables.FollowsOrder());
    EXPECT_TRUE(log.Mentions("buy_order.txt: the table is empty"));
    // 0 is a possible row key, so a failed search answers -1.
    EXPECT_EQ(tables.InapOrder("nothing"), -1);
    EXPECT_FLOAT_EQ(tables.IAPPrice("nothing"), 0.0f);
    EXPECT_EQ(tables.GetVelocityCarsMax(0), 0);
    EXPECT_TRUE(log.Mentions("steering.txt: no row 0 with steering_type 0"));
}

}  // namespace
