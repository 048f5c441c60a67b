/*
 * Checks the curves and easing shapes behind animated values against numbers worked out by hand.
 * Between two keys a curve follows a cubic set by the values and tangents at both ends, and
 * outside its keys it holds the nearest value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndClampsOutside) {
    // A rise from 0 to 10 flat at both ends, then a straight fall to 4 (tangent -3 per second).
    const AnimationCurve curve{
        {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 0.0f, -3.0f}, {3.0f, 4.0f, -3.0f, 0.0f}};
    struct Case {
        float time;
        float value;
        const char* why;
    };
    // For the second segment, 2.0 is halfway from 10 to 4 with both slopes at -3, hence 7.
    const Case cases[] = {
        {-5.0f, 0.0f, "before the first key: the first value"},
        {0.0f, 0.0f, "at a key: its value"},
        {1.0f, 10.0f, "at a key: its value"},
        {3.0f, 4.0f, "at the last key"},
        {0.5f, 5.0f, "flat tangents: the Hermite midpoint"},
        {0.25f, 1.5625f, "10 * (3 s^2 - 2 s^3) at s = 0.25"},
        {2.0f, 7.0f, "matching slopes: a straight line"},
        {99.0f, 4.0f, "after the last key: the last value"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << c.why;
}

TEST(AnimationCurveTest, HelpersAndEdgeShapes) {
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 1).Evaluate(0.5f), 0.25f, 1e-6f);
    // 3 * 0.0625 - 2 * 0.015625 is 0.15625.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.7f), 3.0f);
    // A curve without keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    const AnimationCurve single{{2.0f, 7.0f}};
    EXPECT_FLOAT_EQ(single.Evaluate(-1.0f), 7.0f);

    // An infinite tangent holds the left value up to the next key.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, inf, 0.0f}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 2.0f);

    // Keys added out of order are kept in time order; a key at an existing time replaces it.
    AnimationCurve built;
    built.AddKey({1.0f, 1.0f});
    built.AddKey({0.0f, 5.0f});
    built.AddKey({1.0f, 3.0f});
    // Three keys were added but two share the time 1, so two remain.
    ASSERT_EQ(built.Length(), 2);
    EXPECT_FLOAT_EQ(built.Keys()[0].value, 5.0f);
    // Past the last key the curve holds 3, the value that replaced 1.
    EXPECT_FLOAT_EQ(built.Evaluate(2.0f), 3.0f);
}

TEST(EaseTest, EveryShapeStartsAtZeroAndEndsAtOne) {
    // Runs over the enum's numbers up to InOutBounce, so a new shape has to come before it to be
    // tested.
    for (int e = 0; e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
        const auto ease = static_cast<engine::Ease>(e);
        EXPECT_FLOAT_EQ(engine::EaseValue(ease, 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(engine::EaseValue(ease, 1.0f), 1.0f) << e;
        // Just before the end the value must already be close to 1, which catches a shape that
        // jumps there only at the last moment.
        EXPECT_NEAR(engine::EaseValue(ease, 0.999f), 1.0f, 0.05f) << e;
    }
    EXPECT_LT(engine::EaseValue(engine::Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(engine::EaseValue(engine::Ease::OutQuad, 0.5f), 0.5f);
}

}  // namespace
