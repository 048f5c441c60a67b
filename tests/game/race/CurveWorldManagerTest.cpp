/*
 * Checks how the world's bend is eased toward a target, how a new target is drawn and what a scene
 * change does to both. Curving draws the next _BendingVector, and Bending moves the controller's
 * bend toward it at a pace set by the car's speed. Time passes only while the engine runs, so each
 * test sets its values, starts a routine and then runs frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WorldRig.h"
#include "engine/gl/WorldBend.h"
#include "game/race/CurveWorldManager.h"
#include "game/race/CurvedWorldController.h"

namespace {

class CurveWorldManagerTest : public WorldRig {
protected:
    CurveWorldManagerTest() {
        engine::Object& object = engine::CreateObject("CurvedWorld");
        controller = &object.AddComponent<CurvedWorldController>();
        manager = &object.AddComponent<CurveWorldManager>();
        engine.Step();
    }

    glm::vec2 Bend() const { return controller->GetBend(); }

    // Starts easing toward `target`, `factor` seconds at full speed per unit of bend.
    void BendTo(glm::vec2 target, float factor) {
        manager->_BendingVector = target;
        manager->_CurveSpeedFactor = factor;
        manager->StartRoutine(manager->Bending(), "Bending");
    }

    CurvedWorldController* controller = nullptr;
    CurveWorldManager* manager = nullptr;
};

TEST_F(CurveWorldManagerTest, ZeroSpeedFactorReachesTheTargetAtOnce) {
    MakeCar({0.0f, 0.0f, 0.0f}, 100.0f);
    BendTo({3.0f, -2.0f}, 0.0f);
    engine.Step();
    EXPECT_FALSE(std::isnan(Bend().x) || std::isnan(Bend().y));
    EXPECT_EQ(Bend(), glm::vec2(3.0f, -2.0f));
}

TEST_F(CurveWorldManagerTest, BendFollowsTheCarsSpeed) {
    PlayerCarControl& car = MakeCar({0.0f, 0.0f, 0.0f}, 0.0f);
    // |(3, 4)| = 5 units at 0.6 s each: 3 s at top speed.
    BendTo({3.0f, 4.0f}, 0.6f);
    // A standing car bends nothing, however long the routine runs.
    engine.Run(60);
    EXPECT_EQ(Bend(), glm::vec2(0.0f));

    car.currentSpeed = kTopSpeedKmh;
    // 90 frames are 1.5 s, half of the 3 s, so x is near 1.5. The next 95 bring the total to 185
    // frames, past the 180 needed, and the target is hit exactly.
    engine.Run(90);
    EXPECT_NEAR(Bend().x, 1.5f, 0.05f);
    engine.Run(95);
    EXPECT_EQ(Bend(), glm::vec2(3.0f, 4.0f));
}

TEST_F(CurveWorldManagerTest, WeightsDecideEachAxisAndZeroWeightsKeepTheTarget) {
    MakeCar({0.0f, 0.0f, 0.0f}, 100.0f);
    manager->right_chance = 1.0f;
    manager->min_p_j = 2.0f;
    manager->max_p_j = 6.0f;
    // The next draw is 100 s away, so each round sees a single one.
    manager->min_time_next = manager->max_time_next = 100.0f;
    manager->_CurveSpeedFactor = 0.0f;
    manager->_BendingVector = {0.0f, 1.25f};
    for (int race = 0; race < 5; ++race) {
        // Otherwise the Curving of the round before would still be waiting beside the new one.
        manager->StopAllRoutines();
        manager->StartRoutine(manager->Curving(), "Curving");
        engine.Run(3);
        EXPECT_GE(manager->_BendingVector.x, 2.0f);
        EXPECT_LE(manager->_BendingVector.x, 6.0f);
        EXPECT_FLOAT_EQ(manager->_BendingVector.y, 1.25f);
    }
}

TEST_F(CurveWorldManagerTest, SceneChangeStopsBendingAndStraightensTheWorld) {
    MakeCar({0.0f, 0.0f, 0.0f}, kTopSpeedKmh);
    manager->SetPivotPoint(race->GetTransform());
    ASSERT_TRUE(engine::gl::WorldBend::enabled);
    BendTo({4.0f, -3.0f}, 2.0f);
    // The whole way would take 5 units at 2 s each, 10 s, so after half a second the scene change
    // meets a routine that is still bending.
    engine.Run(30);
    ASSERT_NE(Bend(), glm::vec2(0.0f));

    engine.Scenes().Register("MainMenu", 1, [] {});
    ASSERT_TRUE(engine.Scenes().LoadNow("MainMenu"));
    // A Bending routine that had survived the change would push the bend away from zero during
    // these frames.
    engine.Run(120);
    EXPECT_EQ(CurveWorldManager::Instance(), manager);
    EXPECT_EQ(engine::gl::WorldBend::bend, glm::vec2(0.0f));
    EXPECT_FALSE(engine::gl::WorldBend::enabled);
}

}  // namespace
