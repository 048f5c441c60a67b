/*
 * Checks how one traffic car decides on, carries out and ends a lane change, how it keeps its
 * heading, and what happens when new cars overlap. The rig supplies the lanes and cars; some cases
 * call the decision directly, others step the engine and watch the result. Cars face +x, so a
 * larger x means further ahead, and lane indices grow toward -z.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "TrafficRig.h"
#include "engine/core/Ref.h"

namespace {

using Action = TrafficCar::CarActionType;
using Turn = TrafficCar::ChangeTrackType;

class TrafficCarTest : public TrafficRig {
protected:
    // Three lanes in the car's own direction, with centres at z = 4, 0 and -4.
    TrafficCarTest() { Lanes({false, false, false}); }
};

TEST_F(TrafficCarTest, ChangesLaneOnlyIntoAFreeLaneAndSlowsDownOtherwise) {
    // With both neighbours free the car goes left. A horn request makes it change lane even with
    // nobody ahead.
    const struct {
        bool slowerCarAhead, leftTaken, rightTaken, horn;
        Action action;
        int targetLane;
        Turn turn;
    } cases[] = {
        {true, false, false, false, Action::changeTrack, 0, Turn::left},
        {true, true, false, false, Action::changeTrack, 2, Turn::right},
        {true, true, true, false, Action::slowDown, 1, Turn::none},
        {false, false, false, true, Action::changeTrack, 0, Turn::left},
        {false, false, false, false, Action::none, 1, Turn::none},
    };
    for (const auto& c : cases) {
        TrafficCar& car = Car(1, 0.0f, 100.0f);
        engine::Ref<TrafficCar> ahead, left, right;
        if (c.slowerCarAhead) ahead = &Car(1, 12.0f, 50.0f);
        // Cars are 4 long, so a neighbour 3 ahead or 3 behind still overlaps this one by 1 along x
        // and blocks the lane.
        if (c.leftTaken) left = &Car(0, 3.0f, 100.0f);
        if (c.rightTaken) right = &Car(2, -3.0f, 100.0f);
        if (c.horn) car.TryChangeTrack();

        // Called directly, with no frame in between, so only the decision is tested and no car has
        // moved yet.
        car.CheckOverTakeing();
        EXPECT_EQ(car.carActionType, c.action) << &c - cases;
        EXPECT_EQ(car.changingTrack, c.turn) << &c - cases;
        // A car that stays keeps the target it started with, z 0: lane 1's centre.
        EXPECT_FLOAT_EQ(car.newPositionZ, Centre(c.targetLane)) << &c - cases;
        EXPECT_EQ(car.stopLight->ActiveSelf(), c.action == Action::slowDown) << &c - cases;
        EXPECT_FALSE(car.changeTrack) << "a horn request is used up";

        // The road is emptied, and a frame run, before the next row places its cars in the same
        // spots; refs for cars the row did not use are null.
        for (const engine::Ref<TrafficCar>& other : {engine::Ref<TrafficCar>(&car), ahead, left, right})
            if (other) engine::Destroy(&other->GetObject());
        engine.Step();
    }
}

TEST_F(TrafficCarTest, ALaneChangeEndsInTheNewLaneWithItsIndex) {
    TrafficCar& car = Car(1, 0.0f, 100.0f);
    Car(1, 12.0f, 80.0f);
    // The frame limit turns a lane change that never completes into a failure instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && car.trackIndex == 1; ++frame)
        engine.Step();
    EXPECT_EQ(car.trackIndex, 0);
    EXPECT_NE(car.carActionType, Action::changeTrack);
    EXPECT_NEAR(car.GetTransform().Position().z, Centre(0), 0.2f);
}

TEST_F(TrafficCarTest, IndicatorsBlinkDuringALaneChangeAndAreAllOffAfterIt) {
    TrafficCar& car = Car(1, 0.0f, 100.0f);
    const auto lamp = [&](const char* name, bool on) {
        engine::Object& object = engine::CreateObject(name);
        object.GetTransform().SetParent(&car.GetTransform(), false);
        object.SetActive(on);
        return engine::Ref<engine::Object>(&object);
    };
    // One lamp comes lit, as a template might have it.
    const engine::Ref<engine::Object> left = lamp("IndicatorLeft", false);
    const engine::Ref<engine::Object> right = lamp("IndicatorRight", true);
    car.directionLightLeft.push_back(left);
    car.directionLightRight.push_back(right);
    // These frames give the car time for a look ahead on an empty road.
    engine.Run(12);
    EXPECT_FALSE(right->ActiveSelf()) << "a look ahead that keeps the lane switches every indicator off";
    // Placed relative to the car, which has driven on during those frames.
    Car(1, car.GetTransform().Position().x + 12.0f, 80.0f);
    bool blinked = false;
    for (int frame = 0; frame < 600 && car.trackIndex == 1; ++frame) {
        engine.Step();
        // Collected over all frames, since a blinking lamp may be dark in any single one.
        blinked = blinked || left->ActiveSelf();
    }
    EXPECT_TRUE(blinked);
    engine.Run(12);
    EXPECT_EQ(car.trackIndex, 0);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
    // A toggle still scheduled would light the lamp again later.
    EXPECT_FALSE(car.IsInvoking("ToggleDirectionLight"));
}

// A car mostly keeps the heading it had: what moves it must still see a turn given from outside, by the car's
// own transform or by a parent's.
TEST_F(TrafficCarTest, MovesAlongTheWayItFacesAlsoWhenTurnedFromOutside) {
    TrafficCar& car = Car(1, 0.0f, 100.0f);
    engine::Transform& transform = car.GetTransform();
    // The distance covered in one frame at 100 km/h; comparing whole vectors against it checks
    // length and direction together.
    const float step = Global::GetHostkitSpeed(100.0f) * engine::Engine::DefaultFrameSeconds;
    const auto moved = [&] {
        const glm::vec3 before = transform.Position();
        engine.Step();
        return transform.Position() - before;
    };
    const auto along = [&](const glm::vec3& move, const glm::vec3& axis) {
        return glm::length(move - axis * step) < 1e-4f;
    };
    engine.Step();
    EXPECT_TRUE(along(moved(), {1.0f, 0.0f, 0.0f}));
    // Yaw 0 faces +z, yaw 90 faces +x.
    transform.SetEulerAngles({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(along(moved(), {0.0f, 0.0f, 1.0f}))
        << "one move the way it was turned, then its heading again";
    EXPECT_TRUE(along(moved(), {1.0f, 0.0f, 0.0f}));

    engine::Transform& holder = engine::CreateObject("Holder").GetTransform();
    holder.SetPosition(transform.Position());
    holder.SetEulerAngles({0.0f, 30.0f, 0.0f});
    // The car keeps facing +x under a parent turned by 30, which makes its local yaw 60.
    transform.SetParent(&holder);
    EXPECT_TRUE(along(moved(), {1.0f, 0.0f, 0.0f}));
    holder.SetPosition(transform.Position());
    // Car and holder now share one position, so turning the holder turns the car without swinging
    // it aside. Yaw 120 + 60 = 180 faces -z.
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    holder.SetEulerAngles({0.0f, 120.0f, 0.0f});
    EXPECT_TRUE(along(moved(), {0.0f, 0.0f, -1.0f})) << "the parent's turn faces the car toward -z";
    transform.SetParent(nullptr);
    EXPECT_TRUE(along(moved(), {1.0f, 0.0f, 0.0f}));
}

TEST_F(TrafficCarTest, YoungCarsThatTouchBothVanish) {
    // The rig's Car does not count the cars it makes, so the count is set by hand; each vanishing
    // car takes one off.
    race->carCount = 2;
    // Refs, because they read as null once their car is destroyed; the centres are 1 apart, so the
    // bodies overlap by 3.
    engine::Ref<TrafficCar> first = &Car(1, 0.0f, 100.0f);
    engine::Ref<TrafficCar> second = &Car(1, 1.0f, 100.0f);
    engine.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(race->carCount, 0);
}

}  // namespace
