/*
 * Places traffic beside or on top of a player car, or runs the car along a barrier, and checks the
 * effect on score, crashes, lives, movement and steering. SteadyCar supplies a car whose speed
 * does not drift, so a threshold is met at precisely the speed a case names. The race object holds
 * the score, the crash count and the end of the race, while lives and scoring constants are
 * statics of PlayerCarControl that outlive a car. Tests therefore write those values after
 * creating the car and remove old traffic before the next contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/race/CarRig.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/TrafficCar.h"
#include "platform/prefs/Prefs.h"

namespace {

class PlayerCarTrafficTest : public CarRig {
protected:
    // A car that holds `speedKmh` while its automatic throttle is on: a gear from that speed along a flat
    // curve.
    PlayerCarControl& SteadyCar(float speedKmh) {
        // The flat curve stays at 0, so the speed is speedKmh + 0 * (300 - speedKmh) = speedKmh
        // wherever the car is on it.
        Gear gear = MakeGear(speedKmh, 300.0f);
        gear.curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        PlayerCarControl& car = MakeCar({gear});
        engine.Step();
        return car;
    }
    // Traffic standing alongside the player's lane: long boxes 1.5 units to the left.
    TrafficCar& Alongside(float x, bool oncoming) {
        TrafficCar& car = MakeTraffic({x, 0.0f, 1.5f}, oncoming);
        // Either yaw lays the 3-unit side of the box along x, the direction of travel; 270 faces
        // the player and 90 faces the same way as the player.
        car.GetTransform().SetEulerAngles({0.0f, oncoming ? 270.0f : 90.0f, 0.0f});
        car.carCollider->SetSize({1.0f, 1.0f, 3.0f});
        return car;
    }
};

TEST_F(PlayerCarTrafficTest, NearMissesScoreTheirComboWithTheCarsMultiplier) {
    struct Case {
        std::string name;
        float speed;
        bool oncoming;
        bool daily;
        int y, u, j;
        float multiplier;
        std::vector<float> points;
        float over130, over170;
    };
    // The speed limits are inclusive: 100 scores and 99.9 does not, and 170 counts towards both
    // the 130 and the 170 totals. In the rounding case the first pass is worth 5 * 0.5 = 2.5 and
    // pays 2, where rounding halves up would pay 3. An empty list means that no pass was counted,
    // while the two zeros of the daily race are passes that left the score alone.
    const std::vector<Case> cases = {
        {"defaults", 120.0f, false, false, 150, 150, 1, 1.0f, {150.0f, 300.0f}, 0.0f, 0.0f},
        {"oncoming", 120.0f, true, false, 150, 150, 1, 1.0f, {400.0f, 800.0f}, 0.0f, 0.0f},
        {"halves to even", 120.0f, false, false, 5, 2, 1, 0.5f, {2.0f, 4.0f}, 0.0f, 0.0f},
        {"at 170", 170.0f, false, false, 150, 150, 1, 1.0f, {150.0f, 300.0f}, 2.0f, 2.0f},
        {"exactly 100", 100.0f, false, false, 150, 150, 1, 1.0f, {150.0f, 300.0f}, 0.0f, 0.0f},
        {"below 100", 99.9f, false, false, 150, 150, 1, 1.0f, {}, 0.0f, 0.0f},
        {"daily race pays cash", 120.0f, false, true, 150, 150, 1, 1.0f, {0.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Global::playModeType = c.daily ? Global::daily_race : Global::free_mode;
        race->score = 0.0f;
        PlayerCarControl& car = SteadyCar(c.speed);
        // Written after SteadyCar has stepped the car, so its start-up code can no longer replace
        // them.
        PlayerCarControl::NearMissY = c.y;
        PlayerCarControl::NearMissU = c.u;
        PlayerCarControl::NearMissJ = c.j;
        PlayerCarControl::NearMissScore = c.multiplier;
        Alongside(6.0f, c.oncoming);
        Alongside(12.0f, c.oncoming);
        std::vector<float> points;
        float scoreBefore = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            const int passes = car.overTaked;
            engine.Step();
            // A change in the pass count marks a near miss, and the score gained since the
            // previous one is what it paid. A list of 150 and 300 thus means a total score of 450.
            if (car.overTaked != passes) {
                points.push_back(race->score - scoreBefore);
                scoreBefore = race->score;
            }
        }
        EXPECT_EQ(points, c.points);
        EXPECT_FLOAT_EQ(car.overTakedOver130, c.over130);
        EXPECT_FLOAT_EQ(car.overTakedOver170, c.over170);
        EXPECT_FLOAT_EQ(car.overTakedOver205, 0.0f);
        for (engine::Object* traffic : engine::FindObjectsWithTag("TrafficCar"))
            engine::Destroy(traffic);
        engine::Destroy(&car.GetObject());
        // The old cars have to be gone before the next case puts new ones in the same places.
        engine.Step();
    }
}

TEST_F(PlayerCarTrafficTest, AComboCutShortBySlowingDownStillCountsAsTheBest) {
    Global::playModeType = Global::free_mode;
    PlayerCarControl& car = SteadyCar(120.0f);
    Alongside(6.0f, false);
    Alongside(12.0f, false);
    engine.Run(60);
    ASSERT_EQ(car.overTakedCurrent, 2);
    ASSERT_EQ(car.maxCombo, 0.0f) << "the combo window is still open";
    // 90 is below the 100 km/h that a near miss needs, so the check closes the combo and moves its
    // 2 passes to maxCombo. It is called directly because a step could first drive the car back to
    // its gear's 120 km/h.
    car.currentSpeed = 90.0f;
    car.CheckCloseOverTake();
    EXPECT_EQ(car.overTakedCurrent, 0);
    EXPECT_EQ(car.maxCombo, 2.0f);
}

TEST_F(PlayerCarTrafficTest, ContactIsACrashOrACollisionBySpeedThrottleAndSteering) {
    struct Case {
        float speed;
        bool throttle;
        float turn;
        bool oncoming;
        bool crash;
    };
    // Oncoming traffic is a crash even at 30 km/h, and so is 80 km/h without throttle or steering.
    // From 60 up to 80 it takes both the throttle and a turn above 0.25: 0.3 crashes and 0.25 does
    // not. At 59 even a turn of 0.9 is a mere collision.
    for (const Case& c : {Case{60.0f, true, 0.3f, false, true}, Case{60.0f, true, 0.25f, false, false},
                          Case{60.0f, false, 0.3f, false, false}, Case{79.0f, true, 0.3f, false, true},
                          Case{80.0f, false, 0.0f, false, true}, Case{59.0f, true, 0.9f, false, false},
                          Case{30.0f, false, 0.0f, true, true}}) {
        SCOPED_TRACE(std::to_string(c.speed) + (c.throttle ? " throttle " : " ") + std::to_string(c.turn) +
                     (c.oncoming ? " oncoming" : ""));
        race->crashes = 0;
        PlayerCarControl& car = SteadyCar(c.speed);
        car.isThrottleOn = c.throttle;
        car.turnValue = c.turn;
        // Traffic placed on the car's own position touches it in the very next step, before the
        // speed or the distance can change.
        TrafficCar& traffic = MakeTraffic(car.GetTransform().Position(), c.oncoming);
        engine.Step();
        EXPECT_EQ(race->crashes, c.crash ? 1 : 0);
        EXPECT_EQ(PlayerCarControl::LifeAmount(), c.crash ? -1 : 0) << "free mode counts lives below zero";
        // The remaining checks hold for both outcomes: crash or collision, the car stops, its
        // restart is scheduled and the traffic car leaves the road.
        EXPECT_FALSE(car.isMoving);
        EXPECT_TRUE(car.IsInvoking("RestartCar"));
        EXPECT_TRUE(traffic.carRemoving);
        engine::Destroy(&traffic.GetObject());
        engine::Destroy(&car.GetObject());
        engine.Step();
    }
}

TEST_F(PlayerCarTrafficTest, CollisionStopsTheCarWhichIgnoresTrafficUntilItRestartsBlinking) {
    PlayerCarControl& car = SteadyCar(50.0f);
    TrafficCar& hit = MakeTraffic(car.GetTransform().Position());
    engine.Step();
    ASSERT_FALSE(car.isMoving);
    EXPECT_FLOAT_EQ(car.currentSpeed, 50.0f) << "only the movement stops: traffic still sees the speed";
    // Two traffic cars that touch take each other off the road, so the first leaves before the second comes.
    engine::Destroy(&hit.GetObject());
    engine.Step();

    TrafficCar& second = MakeTraffic(car.GetTransform().Position());
    engine.Step();
    EXPECT_FALSE(second.carRemoving) << "a contact while the car stands takes no car off the road";
    EXPECT_EQ(race->crashes, 0);
    engine::Destroy(&second.GetObject());

    // With the two steps taken since the contact this makes 181 frames, just past three seconds,
    // which is enough for RestartCar to have run.
    engine.Run(179);
    EXPECT_TRUE(car.isMoving);
    EXPECT_FLOAT_EQ(car.currentSpeed, 50.0f);
    EXPECT_TRUE(car.carCollider->IsTrigger()) << "traffic passes through the blinking car";
    // Another second and a half ends the blinking and makes the collider solid again.
    engine.Run(90);
    EXPECT_FALSE(car.carCollider->IsTrigger());
    EXPECT_EQ(car.blinkCount, 8);
}

TEST_F(PlayerCarTrafficTest, InAOneWayRaceTheCrashOnTheLastLifeEndsTheRace) {
    Global::playModeType = Global::one_line;
    PlayerCarControl& car = SteadyCar(90.0f);
    // Set after the car's first step; two lives let the first crash pass and make the second one
    // final.
    PlayerCarControl::Life_amount = 2;
    TrafficCar* traffic = &MakeTraffic(car.GetTransform().Position());
    engine.Step();
    EXPECT_EQ(PlayerCarControl::LifeAmount(), 1);
    EXPECT_FALSE(race->gameOver);
    engine::Destroy(&traffic->GetObject());
    // Three seconds bring the restart and 90 frames see out the blinking. Without the latter the
    // collider would still be a trigger and the second traffic car would pass through.
    engine.Run(3 * 60 + 90);
    ASSERT_TRUE(car.isMoving);

    traffic = &MakeTraffic(car.GetTransform().Position());
    engine.Step();
    EXPECT_TRUE(race->gameOver);
    EXPECT_EQ(race->crashes, 2);
    // Two crashes have been counted, yet deadCount stands at 1. The speed drops to 0 here, while a
    // car that will restart keeps its speed.
    EXPECT_EQ(platform::Prefs::Current().GetInt("deadCount"), 1);
    EXPECT_FLOAT_EQ(car.currentSpeed, 0.0f);
    EXPECT_TRUE(traffic->jumping);
    EXPECT_TRUE(traffic->carRemoving);
}

TEST_F(PlayerCarTrafficTest, RubbingTheLeftBarrierHoldsTheCarBrakesAnewAndSteersItOff) {
    MakeRoad(3.0f, -3.0f);
    PlayerCarControl& car = SteadyCar(120.0f);
    car.GetTransform().SetPosition({0.0f, 0.0f, 2.8f});
    // Negative turn moves the car towards larger z, so from 2.8 it soon reaches the left limit at
    // 3.
    car.turnValue = -0.5f;
    for (int frame = 0; frame < 60 && car.barierCollision == PlayerCarControl::BarierCollision::none; ++frame)
        engine.Step();
    ASSERT_EQ(car.barierCollision, PlayerCarControl::BarierCollision::left);
    EXPECT_FLOAT_EQ(car.GetTransform().Position().z, 3.0f);
    EXPECT_FALSE(car.accelerating);

    const float turn = car.turnValue;
    engine.Step();
    EXPECT_FLOAT_EQ(car.GetTransform().Position().z, 3.0f);
    // The barrier adds to the turn value each frame, pushing it from negative towards positive,
    // which is away from the left side.
    EXPECT_NEAR(car.turnValue, turn + car._rotationMultiplier * kFrame, 1e-5f);
    EXPECT_TRUE(car.braking);
    engine.Step();
    EXPECT_TRUE(car.braking);
    // Two frames of braking would add up to 2 * kFrame if the brake were not restarted.
    EXPECT_FLOAT_EQ(car.breakTime, kFrame) << "the brake starts again every frame";

    car.turnValue = 0.5f;
    for (int frame = 0; frame < 60 && car.barierCollision != PlayerCarControl::BarierCollision::none; ++frame)
        engine.Step();
    EXPECT_EQ(car.barierCollision, PlayerCarControl::BarierCollision::none);
    // Contact does not end at the limit itself: the car has to be more than 0.266 inside it, below
    // z = 2.734, before the state returns to none.
    EXPECT_LT(car.GetTransform().Position().z, 3.0f - 0.266f);
}

TEST_F(PlayerCarTrafficTest, EveryRaceStartsFromTheDefaultConstantsTheDailyRaceIncluded) {
    // These statics keep what an earlier race left in them, so each gets a value unlike its
    // default before the reset is called.
    PlayerCarControl::NearMissY = 7;
    PlayerCarControl::OverTakeP = 9;
    PlayerCarControl::ResetT = 1.0f;
    PlayerCarControl::Life_amount = -3;
    PlayerCarControl::NearMissScore = 2.0f;
    PlayerCarControl::SpeedingScore = 3.0f;
    PlayerCarControl::_RotationMod = 4.0f;
    Global::playModeType = Global::daily_race;
    PlayerCarControl::GetValuesFromTSV();
    EXPECT_EQ(PlayerCarControl::NearMissY, 150);
    EXPECT_EQ(PlayerCarControl::OverTakeP, 400);
    EXPECT_FLOAT_EQ(PlayerCarControl::ResetT, 5.0f);
    EXPECT_EQ(PlayerCarControl::LifeAmount(), 0);
    EXPECT_FLOAT_EQ(PlayerCarControl::NearMissScore, 1.0f);
    EXPECT_FLOAT_EQ(PlayerCarControl::SpeedingScore, 1.0f);
    EXPECT_FLOAT_EQ(PlayerCarControl::_RotationMod, 1.0f);
}

}  // namespace
