/*
 * Checks ray queries against box colliders in a live engine: which collider is hit first, where,
 * and which ones a query passes over. Tests place boxes through Box, then ask HitName for the name
 * of the closest hit, where an empty string means a miss. Collider positions and the trigger
 * setting outlast a single query, so the order of moves, steps and queries within a test decides
 * its answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::Physics;
using engine::Ray;
using engine::RaycastHit;

class RaycastTest : public ::testing::Test {
protected:
    // The collider keeps its default size of one unit a side, so a box at x = 4 has its near face
    // at 3.5. The returned reference lets a test reshape or disable it afterwards.
    engine::BoxCollider& Box(const std::string& name, glm::vec3 position,
                             int layer = engine::Layers::Default) {
        auto& object = engine::CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<engine::BoxCollider>();
    }
    static std::string HitName(const Ray& ray, float maxDistance = Physics::Infinity,
                               engine::LayerMask mask = Physics::DefaultRaycastLayers,
                               engine::QueryTriggers triggers = engine::QueryTriggers::UseGlobal) {
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, hit, maxDistance, mask, triggers);
        // Each use of this helper also checks the yes-or-no query against the closest-hit one. It
        // has to be an EXPECT, since gtest's ASSERT macros do not compile in a function that
        // returns a value.
        EXPECT_EQ(found, Physics::Raycast(ray, maxDistance, mask, triggers)) << "closest and any-hit agree";
        return found ? hit.collider->GetObject().Name() : "";
    }

    engine::Engine engine;
};

TEST_F(RaycastTest, ClosestHitWithPointNormalAndDistance) {
    Box("far", {10, 0, 0});
    Box("near", {4, 0, 0});
    Box("aside", {6, 3, 0});
    RaycastHit hit;
    // The direction has length 2, yet the distance expected is 3.5 world units, not 1.75 lengths
    // of the direction.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 0, 0), glm::vec3(2, 0, 0), hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "near");
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    EXPECT_EQ(hit.point, glm::vec3(3.5f, 0, 0));
    EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {1, 0, 0}), 3.4f), "") << "beyond the length";
    EXPECT_EQ(HitName(Ray({20, 0, 0}, {-1, 0, 0})), "far");
}

TEST_F(RaycastTest, ColliderAroundTheOriginIsNotHit) {
    // The box spans -1 to 1 in x, so a ray from 0.5 starts inside it and leaves through a face
    // either way.
    Box("player", {0, 0, 0}).SetSize({2, 2, 4});
    Box("ahead", {5, 0, 0});
    EXPECT_EQ(HitName(Ray({0.5f, 0, 0}, {1, 0, 0})), "ahead");
    EXPECT_EQ(HitName(Ray({0.5f, 0, 0}, {-1, 0, 0})), "");
    EXPECT_EQ(HitName(Ray({-3, 0, 0}, {1, 0, 0})), "player") << "from outside it is hit";
}

TEST_F(RaycastTest, LayerMasksAndTriggers) {
    Box("ui", {5, 0, 0}, engine::Layers::UI);
    Box("car", {8, 0, 0}, engine::Layers::Cars);
    // Nearest of the three, so it wins whenever the mask lets it through.
    Box("ignored", {2, 0, 0}, engine::Layers::IgnoreRaycast);
    const Ray ray({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(HitName(ray), "ui") << "the default mask leaves out Ignore Raycast";
    EXPECT_EQ(HitName(ray, Physics::Infinity, engine::LayerMask::Of(engine::Layers::Cars)), "car");
    EXPECT_EQ(HitName(ray, Physics::Infinity, engine::LayerMask::GetMask({"Cars", "Ignore Raycast"})),
              "ignored");
    EXPECT_EQ(HitName(ray, Physics::Infinity, engine::LayerMask::Of(engine::Layers::Water)), "");

    Box("gate", {1, 0, 0}).SetTrigger(true);
    EXPECT_EQ(HitName(ray), "gate");
    EXPECT_EQ(HitName(ray, Physics::Infinity, Physics::DefaultRaycastLayers, engine::QueryTriggers::Ignore),
              "ui");
    // This changes what UseGlobal, the helper's default, stands for; an explicit Ignore or Collide
    // still overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(HitName(ray), "ui");
    EXPECT_EQ(HitName(ray, Physics::Infinity, Physics::DefaultRaycastLayers, engine::QueryTriggers::Collide),
              "gate");
}

TEST_F(RaycastTest, RotatedAndScaledBoxesAreHitWhereTheyAre) {
    auto& diamond = Box("diamond", {0, 0, 0});
    // Turned by 45 degrees, the box covers |x| + |z| <= 0.707. Both diagonal rays keep x - z at
    // 0.8, so they pass just outside its side.
    diamond.GetTransform().SetEulerAngles({0, 45, 0});
    // Passes through the corner of the box's world-aligned bounds but misses the turned box.
    EXPECT_EQ(HitName(Ray({-4.2f, 0, -5}, {1, 0, 1})), "");
    EXPECT_EQ(HitName(Ray({5.8f, 0, 5}, {-1, 0, -1})), "");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), 1e-5f);

    auto& wide = Box("wide", {0, 0, 20});
    wide.GetTransform().SetLocalScale({4, 1, 1});
    wide.SetCenter({0.5f, 0, 0});  // 2 world units right of the object
    // The scaled box spans 0 to 4 in x. With its centre left on the object it would end at 2 and
    // this ray would miss.
    EXPECT_EQ(HitName(Ray({3.9f, 0, 10}, {0, 0, 1})), "wide");
    EXPECT_EQ(HitName(Ray({-2.1f, 0, 10}, {0, 0, 1})), "");
}

TEST_F(RaycastTest, MovedCollidersAreSeenFromTheNextPassOrASync) {
    auto& car = Box("car", {5, 0, 0});
    const Ray ray({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(HitName(ray), "car") << "a new collider is seen at once";
    engine.Step();
    car.GetTransform().SetPosition({5, 10, 0});
    EXPECT_EQ(HitName(ray), "car") << "still where the last pass found it";
    Physics::SyncTransforms();
    EXPECT_EQ(HitName(ray), "");
    car.GetTransform().SetPosition({5, 0, 0});
    engine.Step();
    EXPECT_EQ(HitName(ray), "car");
    car.SetCenter({0, 0, 30});
    EXPECT_EQ(HitName(ray), "") << "a new shape is seen at once";
    // Disabled before its centre returns to the ray, so the miss that follows can only come from
    // the disabling.
    car.SetEnabled(false);
    car.SetCenter({0, 0, 0});
    EXPECT_EQ(HitName(ray), "");
}

TEST_F(RaycastTest, UnusableRaysHitNothing) {
    // A well-formed ray along +z would hit this box at 2.5, so each miss below comes from the one
    // bad value passed in.
    Box("box", {0, 0, 3});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 0})), "");
    EXPECT_EQ(HitName(Ray({nan, 0, 0}, {0, 0, 1})), "");
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1}), -1.0f), "");
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 1}), nan), "");
}

}  // namespace
