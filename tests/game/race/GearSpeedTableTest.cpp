#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/race/GearSpeedTable.h"

namespace {

// The drive's own way of reading a gear back: step along the curve until the speed is reached.
float Stepping(const Gear& g, float speed) {
    for (int step = 0; step <= 1000; ++step) {
        const float x = static_cast<float>(step) * 0.001f;
        if (g.minVel + g.curve.Evaluate(x) * (g.maxVel - g.minVel) >= speed) return x;
    }
    return 0.0f;
}

Gear MakeGear(float minVel, float maxVel, engine::AnimationCurve curve) {
    Gear gear;
    gear.minVel = minVel;
    gear.maxVel = maxVel;
    gear.curve = std::move(curve);
    return gear;
}

// Rising, flat and overshooting curves (where the speed falls back below one reached earlier), speeds below,
// inside and above the gear's range and ones that are not numbers: the table answers as the stepping does,
// also when the gear asked about changes between questions.
TEST(GearSpeedTableTest, AnswersAsSteppingAlongTheCurve) {
    const Gear gears[] = {
        MakeGear(20.0f, 60.0f, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)),
        MakeGear(60.0f, 100.0f, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)),
        MakeGear(100.0f, 140.0f,
                 engine::AnimationCurve{
                     {0.0f, 0.0f, 0.0f, 6.0f}, {0.5f, 0.9f, -4.0f, -4.0f}, {1.0f, 0.6f, 5.0f, 0.0f}}),
        MakeGear(40.0f, 40.0f, engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f)),
        MakeGear(10.0f, 30.0f, engine::AnimationCurve{}),
    };
    const float odd[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    GearSpeedTable table;
    for (int round = 0; round < 2; ++round)
        for (const Gear& gear : gears) {
            for (int i = -20; i <= 180; ++i) {
                const float speed = static_cast<float>(i) * 0.77f;
                ASSERT_EQ(table.PointAt(gear, speed), Stepping(gear, speed))
                    << gear.minVel << " at " << speed;
            }
            for (const float speed : odd)
                ASSERT_EQ(table.PointAt(gear, speed), Stepping(gear, speed)) << speed;
        }
}

}  // namespace
