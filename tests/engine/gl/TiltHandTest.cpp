/*
 * Drives TiltHand with fixed time steps and checks the roll and the gravity vector it yields. The
 * second argument of Step tilts left (negative roll) and the third tilts right; the roll builds up
 * over successive calls on the same object.
 */
#include <gtest/gtest.h>

#include "engine/gl/TiltHand.h"

namespace {

using engine::gl::TiltHand;

TEST(TiltHandTest, RampsToFullTiltAndBackLikeAHand) {
    TiltHand hand;
    hand.Step(1.0f / 60.0f, false, true);
    const float first = hand.RollDegrees();
    hand.Step(1.0f / 60.0f, false, true);
    EXPECT_GT(hand.RollDegrees() - first, first) << "starts slow and speeds up";
    float previous = hand.RollDegrees();
    // With the two steps above this makes 60 steps of 1/60, one second in total.
    for (int frame = 0; frame < 58; ++frame) {
        hand.Step(1.0f / 60.0f, false, true);
        EXPECT_GE(hand.RollDegrees(), previous) << "never swings back";
        previous = hand.RollDegrees();
    }
    EXPECT_NEAR(hand.RollDegrees(), TiltHand::MaxRollDegrees, 0.5f);
    // Full tilt reads beyond the 0.45 g the tilt steering needs for a full turn.
    EXPECT_GT(hand.Gravity().x, 0.45f);
    // Tilting only turns gravity, so its length must stay 1.
    EXPECT_NEAR(glm::length(hand.Gravity()), 1.0f, 1e-4f);
    for (int frame = 0; frame < 60; ++frame)
        hand.Step(1.0f / 60.0f, false, false);
    EXPECT_NEAR(hand.RollDegrees(), 0.0f, 0.5f);
    EXPECT_NEAR(hand.Gravity().x, 0.0f, 0.01f);
}

TEST(TiltHandTest, FrameLengthDoesNotChangeTheMotion) {
    TiltHand smooth;
    TiltHand choppy;
    // 24 steps of 1/120 and two of 0.1 both cover 0.2 seconds.
    for (int i = 0; i < 24; ++i)
        smooth.Step(1.0f / 120.0f, true, false);
    choppy.Step(0.1f, true, false);
    choppy.Step(0.1f, true, false);
    EXPECT_NEAR(smooth.RollDegrees(), choppy.RollDegrees(), 0.2f);
    EXPECT_LT(choppy.RollDegrees(), 0.0f);
    // Both keys cancel out.
    for (int i = 0; i < 60; ++i)
        choppy.Step(1.0f / 60.0f, true, true);
    EXPECT_NEAR(choppy.RollDegrees(), 0.0f, 0.5f);
}

}  // namespace
