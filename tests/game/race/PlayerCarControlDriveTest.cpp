/*
 * Drives a car frame by frame and checks its speed, gear index and RPM while it coasts, brakes,
 * pulls, shifts and holds its top speed. The tests write the car's public fields to set up a
 * state, then step the engine or call StopBraking or UpdateRPM directly. Neighbouring gears share
 * a boundary speed, so a car at 60 or 120 km/h fits two gears, and several results depend on which
 * one wins. The last test supplies zero times and an empty speed range, which the car has to
 * replace or survive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/race/CarRig.h"
#include "game/race/PlayerCarControl.h"

namespace {

class PlayerCarDriveTest : public CarRig {
protected:
    // Three gears: 20-60, 60-120, 120-180 km/h; the second starts at 2000 RPM.
    PlayerCarControl& ThreeGearCar() {
        PlayerCarControl& car =
            MakeCar({MakeGear(20, 60), MakeGear(60, 120, 1.0f, 2000.0f), MakeGear(120, 180)});
        // The first step runs the car's start, where its gear times are checked, before a test
        // writes its own state.
        engine.Step();
        return car;
    }
};

TEST_F(PlayerCarDriveTest, FirstGearFloorHoldsWhileBrakingAndCoasting) {
    for (const bool brake : {true, false}) {
        SCOPED_TRACE(brake ? "braking" : "coasting");
        PlayerCarControl& car = ThreeGearCar();
        car.autoAcceleration = false;
        car.isBrakesOn = brake;
        car.currentSpeed = 21.0f;
        engine.Run(120);
        EXPECT_FLOAT_EQ(car.currentSpeed, 20.0f);
        EXPECT_EQ(car.gearIndex, 0);
        // The first pass's car is removed so that the second pass does not step two cars.
        engine::Destroy(&car.GetObject());
    }
}

TEST_F(PlayerCarDriveTest, BrakingBelowAGearShiftsDownOneGearPerFrame) {
    PlayerCarControl& car = ThreeGearCar();
    car.gearIndex = 2;
    // 50 km/h belongs to gear 0 (20-60), two below the current one, so two frames are needed to
    // get there. The third step shows that the index stops at 0.
    car.currentSpeed = 50.0f;
    car.isBrakesOn = true;
    engine.Step();
    EXPECT_EQ(car.gearIndex, 1);
    engine.Step();
    EXPECT_EQ(car.gearIndex, 0);
    engine.Step();
    EXPECT_EQ(car.gearIndex, 0);
    EXPECT_LT(car.currentSpeed, 50.0f);
}

TEST_F(PlayerCarDriveTest, BrakeReleaseTakesTheHighestGearHoldingTheSpeed) {
    struct Case {
        float speed;
        int gear;
        float curvePosition;
    };
    PlayerCarControl& car = ThreeGearCar();
    // 90 lies halfway through gear 1: (90 - 60) / (120 - 60) = 0.5. 60 is both the top of gear 0
    // and the bottom of gear 1, and the higher gear wins at position 0. 200 is beyond every gear,
    // so the top gear stays and its curve position falls back to 0.
    for (const Case& c : {Case{90.0f, 1, 0.5f}, Case{60.0f, 1, 0.0f}, Case{200.0f, 2, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        car.gearIndex = 2;
        car.currentAccelerationTime = 0.0f;
        car.currentSpeed = c.speed;
        car.braking = true;
        car.StopBraking();
        EXPECT_EQ(car.gearIndex, c.gear);
        EXPECT_NEAR(car.currentAccelerationTime, c.curvePosition, 0.002f);
    }
}

TEST_F(PlayerCarDriveTest, UpShiftHoldsTheSpeedWhileTheRpmFallsToTheNextGear) {
    PlayerCarControl& car = ThreeGearCar();
    car.currentSpeed = 59.5f;
    car.StartAcceleration();
    int frames = 0;
    // A positive gearTime marks a shift in progress. The frame limit turns a shift that does not
    // start into a failed assertion instead of an endless loop.
    while (car.gearTime <= 0.0f && frames++ < 60)
        engine.Step();
    ASSERT_GT(car.gearTime, 0.0f) << "the gear's top starts the shift";
    EXPECT_FLOAT_EQ(car.currentSpeed, 60.0f);
    float lastRpm = 5000.0f;
    int shiftFrames = 0;
    while (car.gearIndex == 0 && shiftFrames++ < 60) {
        engine.Step();
        // On the frame that completes the shift the next gear may already be pulling, so the
        // checks for a held speed and a falling RPM no longer apply.
        if (car.gearIndex != 0) break;
        EXPECT_FLOAT_EQ(car.currentSpeed, 60.0f);
        EXPECT_LT(car.currRMP, lastRpm);
        EXPECT_GE(car.currRMP, 2000.0f);
        lastRpm = car.currRMP;
    }
    EXPECT_EQ(car.gearIndex, 1);
    EXPECT_NEAR(static_cast<float>(shiftFrames) * kFrame, car.changeGearTime, 2.0f * kFrame);
}

TEST_F(PlayerCarDriveTest, TopGearHoldsItsTopSpeedWithoutShifting) {
    PlayerCarControl& car = ThreeGearCar();
    car.gearIndex = 2;
    car.currentSpeed = 179.0f;
    car.StartAcceleration();
    engine.Run(120);
    EXPECT_EQ(car.gearIndex, 2);
    EXPECT_FLOAT_EQ(car.currentSpeed, 180.0f);
    EXPECT_LE(car.gearTime, 0.0f);
    EXPECT_FLOAT_EQ(car.CurrentRPM(), 5000.0f);
    EXPECT_FLOAT_EQ(car.maxSpeedInGame, 180.0f);
}

TEST_F(PlayerCarDriveTest, MaxRpmIsTheSecondToLastGearsOrTheOnlyGears) {
    PlayerCarControl& one = MakeCar({MakeGear(0, 100, 1.0f, 1000.0f, 4200.0f)});
    EXPECT_FLOAT_EQ(one.MaxRPM(), 4200.0f);
    PlayerCarControl& three =
        MakeCar({MakeGear(0, 60, 1.0f, 1000.0f, 5100.0f), MakeGear(60, 120, 1.0f, 1000.0f, 5200.0f),
                 MakeGear(120, 180, 1.0f, 1000.0f, 5300.0f)});
    // With three gears the second to last is index 1, hence 5200 and not the top gear's 5300.
    EXPECT_FLOAT_EQ(three.MaxRPM(), 5200.0f);
    EXPECT_FLOAT_EQ(three.MaxSpeed(), 180.0f);
}

TEST_F(PlayerCarDriveTest, TimesThatWouldDivideByZeroAreRejectedWhenTheCarStarts) {
    PlayerCarControl::carID = 3;
    // Gear 0 takes no time to reach its top and gear 1 spans no speed at all. The speeds form one
    // list, 20, 60, 60, in which gear 1 lies between items 1 and 2, as the logged message says.
    PlayerCarControl& car = MakeCar({MakeGear(20, 60, 0.0f), MakeGear(60, 60)});
    car.brakeController.timeToMax = 0.0f;
    engine.Step();
    EXPECT_TRUE(Logged("steering.txt, row 3 (steering_type 0), column \"time_to_max\" item 0"));
    EXPECT_TRUE(Logged("column \"time_to_brake\""));
    EXPECT_TRUE(Logged("column \"velocity\" items 1 and 2"));
    EXPECT_FLOAT_EQ(car.gears[0].timeToMax, PlayerCarControl::kFallbackTimeToMaxSeconds);
    EXPECT_FLOAT_EQ(car.brakeController.timeToMax, PlayerCarControl::kFallbackTimeToMaxSeconds);

    car.StartAcceleration();
    engine.Run(30);
    // Thirty frames are half a second, so the linear gear gives 20 + 0.5 * (60 - 20) = 40.
    EXPECT_NEAR(car.currentSpeed, 40.0f, 1.0f) << "half the gear in half its fallback second";
    car.gearIndex = 1;
    car.gearTime = 0.0f;
    car.currentSpeed = 60.0f;
    // At 60 km/h in a 60-60 gear the share of the range would be 0 / 0; the RPM has to come out as
    // the gear's top value instead of not a number.
    car.UpdateRPM();
    EXPECT_FLOAT_EQ(car.CurrentRPM(), 5000.0f);
    car.isBrakesOn = true;
    engine.Run(10);
    EXPECT_TRUE(std::isfinite(car.currentSpeed));
}

}  // namespace
