/*
 * Enters the RandomIdle state against small hand-written animation tables and reads back the index
 * it puts into the animator's Idle parameter. The index drawn last is kept in the preference
 * LastAnimationIdleNo, which is how a later entry recognises a repeat. Fresh preferences and a
 * fixed random seed make the draws the same on every run.
 */
#include "game/race/RandomIdle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/data/TSVManager.h"
#include "platform/prefs/Prefs.h"

namespace {

class RandomIdleTest : public ::testing::Test {
protected:
    RandomIdleTest() {
        platform::Prefs::Install(nullptr);
        engine::Random::Seed(7);
        tables = &engine::CreateObject("TSVManager").AddComponent<TSVManager>();
        animator = &engine::CreateObject("Driver").AddComponent<engine::Animator>();
        animator->AddParameter("Idle", engine::Animator::ParameterType::Int);
    }

    // Rows of animations.txt: cumulative weight and whether the idle may repeat.
    void Idles(const std::vector<std::pair<int, int>>& rows) {
        const auto file = std::make_shared<const std::string>("animations.txt");
        tables->_AnimationsData.clear();
        for (std::size_t i = 0; i < rows.size(); ++i)
            tables->_AnimationsData.push_back({static_cast<int>(i),
                                               {{"draw_chance_all", std::to_string(rows[i].first)},
                                                {"draw_again", std::to_string(rows[i].second)}},
                                               file});
    }
    int Enter() {
        idle.OnStateEnter(*animator, {});
        return animator->GetInteger("Idle");
    }

    engine::Engine engine;
    TSVManager* tables = nullptr;
    engine::Animator* animator = nullptr;
    RandomIdle idle;
};

TEST_F(RandomIdleTest, AnIdleThatMayNotRepeatIsDrawnAgainButNeverWithoutEnd) {
    Idles({{10, 0}});
    EXPECT_EQ(Enter(), 0) << "the only idle is taken after the last redraw";
    EXPECT_EQ(platform::Prefs::Current().GetInt("LastAnimationIdleNo", -1), 0);

    // The weights are cumulative, so each row covers 10 of 20 and idle 0 comes up in about half of
    // the raw draws. It may not repeat, so those draws must be redone until idle 1 appears.
    Idles({{10, 0}, {20, 1}});
    for (int draw = 0; draw < 10; ++draw) {
        // Enter stores the idle it took, here 1, which may repeat. Without this reset the next
        // pass could rightly draw 0.
        platform::Prefs::Current().SetInt("LastAnimationIdleNo", 0);
        EXPECT_EQ(Enter(), 1);
    }
}

}  // namespace
