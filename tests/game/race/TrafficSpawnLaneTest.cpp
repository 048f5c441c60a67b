#include <gtest/gtest.h>

#include <array>

#include "engine/core/Random.h"
#include "game/race/TrafficSpawnLane.h"

namespace {

TEST(TrafficSpawnLaneTest, ThePlayersLaneGetsAboutHalfAndTheLastLaneNone) {
    engine::Random::Seed(7);
    constexpr int kDraws = 20000;
    std::array<int, 4> counts{};
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<std::size_t>(TrafficSpawnLane::Pick(2, 0, 4))];
    EXPECT_EQ(counts[0], 0);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.5, 0.02);
    EXPECT_NEAR(counts[1] / double(kDraws), 0.25, 0.02);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.25, 0.02);
}

TEST(TrafficSpawnLaneTest, EndsOnEveryRoad) {
    engine::Random::Seed(3);
    const struct {
        int player, last, lanes;
        std::array<bool, 4> allowed;
    } cases[] = {
        {1, 1, 4, {true, false, true, true}},    // the player in the last spawn lane: never that lane
        {-1, 2, 4, {true, true, false, true}},   // between lanes
        {-1, -1, 3, {true, true, true, false}},  // nothing spawned yet
        {0, 0, 1, {true, false, false, false}},  // a single lane is taken again
        {0, 1, 2, {true, false, false, false}},  // the other lane is the last one: the player's
        {1, 0, 2, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const int lane = TrafficSpawnLane::Pick(c.player, c.last, c.lanes);
            ASSERT_TRUE(lane >= 0 && lane < c.lanes && c.allowed[static_cast<std::size_t>(lane)])
                << c.player << " " << c.last << " " << c.lanes << " gave " << lane;
        }
    }
    EXPECT_EQ(TrafficSpawnLane::Pick(0, 0, 0), -1) << "no lanes";
}

}  // namespace
