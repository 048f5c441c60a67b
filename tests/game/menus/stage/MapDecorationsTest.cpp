// The stage map's decorations: pins and clouds switched off far from the view and back on near it, and the
// clouds' drift, wrap-around and new looks.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/menus/stage/CloudMovement.h"
#include "game/menus/stage/DistanceDisabler.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Object& ChildOf(engine::Object& parent, const std::string& name) {
    engine::Object& child = engine::CreateObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

TEST(MapDecorationsTest, FarPinsAndCloudsSwitchOffAndComeBackAsTheyWere) {
    engine::Engine engine;
    engine::Object& view = engine::CreateObject("View");
    engine::Object& pin = engine::CreateObject("Pin");
    // The view stands at the origin, so the pin is 1000 away in the plane, beyond its limit of
    // 780.
    pin.GetTransform().SetPosition({1000.0f, 0.0f, 40.0f});
    auto& collider = pin.AddComponent<engine::BoxCollider>();
    engine::Object& look = ChildOf(pin, "Look");
    engine::Object& lock = ChildOf(look, "Lock");
    // Hidden before the disabler acts. Switching the pin's look off and on again must not reveal
    // this nested object.
    lock.SetActive(false);
    auto& pins = pin.AddComponent<PinDisabler>();
    pins.player = &view;
    pins.distanceComparer = 780.0f;

    engine::Object& cloud = engine::CreateObject("Cloud");
    cloud.GetTransform().SetPosition({0.0f, 900.0f, 0.0f});
    auto& body = cloud.AddComponent<engine::SpriteRenderer>();
    auto& shadow = ChildOf(cloud, "Shadow").AddComponent<engine::SpriteRenderer>();
    auto& clouds = cloud.AddComponent<CloudDisabler>();
    clouds.player = &view;
    clouds.distanceComparer = 950.0f;

    engine.Step(kFrame);
    EXPECT_FALSE(look.ActiveSelf());
    EXPECT_FALSE(collider.Enabled()) << "a hidden pin takes no taps";
    EXPECT_TRUE(body.Enabled() && shadow.Enabled()) << "900 away, the cloud still shows";

    // Depth does not count: only the distance in the map's plane.
    view.GetTransform().SetPosition({400.0f, 0.0f, -600.0f});
    // The pin is now 600 away in the plane and shows. Counting the depth difference of 640 as well
    // would make it about 877 and keep it hidden. The cloud is sqrt(400² + 900²), about 985 away,
    // past its limit of 950.
    engine.Step(kFrame);
    EXPECT_TRUE(look.ActiveSelf());
    EXPECT_TRUE(collider.Enabled());
    EXPECT_FALSE(lock.ActiveSelf()) << "what was hidden inside the pin stays hidden";
    EXPECT_FALSE(body.Enabled() || shadow.Enabled());

    // Each crossing switches once: what the game changes in between is left alone.
    collider.SetEnabled(false);
    // The view has not moved, so the pin stays near. A disabler that applied its state every frame
    // would switch the collider back on here.
    engine.Step(kFrame);
    EXPECT_FALSE(collider.Enabled());
}

// One cloud on a track of known length: from x = -200 it runs 1000 units along +x and ends at 800.
// The updater moves it, so the tests only step the engine and read the results.
class CloudTest : public ::testing::Test {
protected:
    CloudTest() {
        start.GetTransform().SetPosition({-200.0f, 500.0f, 0.0f});
        object.GetTransform().SetLocalScale({150.0f, 150.0f, 1.0f});
        body.color = {1.0f, 1.0f, 1.0f, 0.9f};
        // Both ends of the start segment are the same object, so a random point between them is
        // always that point and the track can be checked exactly.
        cloud._startPoint1 = &start;
        cloud._startPoint2 = &start;
        cloud._distance = 1000.0f;
        cloud._moveDirection = {1.0f, 0.0f, 0.0f};
        cloud._speed = 1.0f;
        cloud.clouds = {"Map/cloud0", "Map/cloud1"};
        cloud.shadow = &shadow;
        updater.clouds.emplace_back(&cloud);
    }
    engine::Engine engine;
    engine::Object& start = engine::CreateObject("Start");
    engine::Object& object = engine::CreateObject("Cloud");
    engine::SpriteRenderer& body = object.AddComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer& shadow = ChildOf(object, "Shadow").AddComponent<engine::SpriteRenderer>();
    CloudMovement& cloud = object.AddComponent<CloudMovement>();
    // Advances the clouds in its list. The constructor adds the one cloud to it.
    CloudsUpdater& updater = engine::CreateObject("Clouds").AddComponent<CloudsUpdater>();
};

TEST_F(CloudTest, ACloudGoesOnFromWhereItWasPlacedAndComesBackAtTheStart) {
    // 500 units past the start on a track of 1000, hence a progress of 0.5.
    object.GetTransform().SetPosition({300.0f, 500.0f, 0.0f});
    engine.Step(kFrame);
    // The first step only sets the cloud up: progress is read off its position and not yet
    // advanced. The rest of the test needs that set-up, so it stops here if it did not happen.
    ASSERT_TRUE(cloud.inited);
    EXPECT_FLOAT_EQ(cloud._progress, 0.5f) << "placed half-way along its track";
    EXPECT_GE(cloud._randSpeed, 0.8f);
    EXPECT_LE(cloud._randSpeed, 1.2f);
    EXPECT_EQ(cloud._endPos, glm::vec3(800.0f, 500.0f, 0.0f));
    EXPECT_EQ(body.sprite, shadow.sprite);
    EXPECT_FALSE(body.sprite.empty());

    engine.Step(kFrame);
    EXPECT_NEAR(object.GetTransform().Position().x, -200.0f + 1000.0f * cloud._progress, 1e-2f);
    // Between 0.8 and 1.2 times 1/600 of the track in a frame. The remaining half takes roughly
    // 250 to 375 frames.
    const float perFrame = kFrame * cloud._randSpeed * 0.1f;
    EXPECT_NEAR(cloud._progress, 0.5f + perFrame, 1e-6f);

    // Past the end it starts over at the start segment with a new look, its shadow below it.
    int frames = 0;
    // Progress falls below 0.5 only by wrapping round. The frame limit merely keeps a cloud that
    // never wraps from hanging the test.
    while (cloud._progress >= 0.5f && frames++ < 100000)
        engine.Step(kFrame);
    EXPECT_LT(cloud._progress, 0.01f);
    const glm::vec3 at = object.GetTransform().Position();
    // Follows from the progress: below 0.01 of the track, x is below -200 + 1000 x 0.01 = -190.
    EXPECT_LT(at.x, -190.0f);
    // Relative to the 150 the cloud was placed with, as its new look also draws a new size between
    // 0.7 and 1.1 of that.
    const float scale = object.GetTransform().LocalScale().x / 150.0f;
    EXPECT_GE(scale, 0.7f);
    EXPECT_LE(scale, 1.1f);
    const engine::Transform& shade = shadow.GetTransform();
    EXPECT_FLOAT_EQ(shade.LocalPosition().z, CloudMovement::kShadowDepth);
    EXPECT_EQ(body.sprite, shadow.sprite);
}

TEST_F(CloudTest, CloudsTakeTheSortingOrdersSixToTenInTurn) {
    // The counter is static and keeps its value from one test to the next, so it is set here. Two
    // draws take it from 9 to 10 and then round to 6.
    CloudMovement::orderInLayerCounter = 9;
    engine.Step(kFrame);
    // The first advance draws two start points (one to measure from, one to respawn at).
    EXPECT_EQ(body.sortingOrder, 6);
    EXPECT_EQ(CloudMovement::orderInLayerCounter, 6);
}

}  // namespace
