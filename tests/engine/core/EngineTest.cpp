/*
 * Checks the order of component callbacks, the lifetime of objects and handles, and the exactness
 * of the transform and lane maths. The lifecycle tests share one list of calls, to which recording
 * components add their name and callback, and compare it with the whole expected order. The maths
 * tests compare results bit by bit where runs have to repeat exactly. Many cases depend on when
 * something happens, such as adding a component before or after its object becomes active, so the
 * order of statements in them matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Lanes.h"

namespace {

// Shared by every test in this file, and it outlives each engine, so the fixture clears it before
// each test.
std::vector<std::string> calls;

class Recorder : public engine::Component {
public:
    std::string label = "r";
    bool destroyInAwake = false;

protected:
    void Awake() override {
        calls.push_back(label + ".Awake");
        // The flag only works if it is set before Awake runs, which takes a prefab: on an active
        // object AddComponent has already called Awake by the time it returns.
        if (destroyInAwake) engine::Destroy(&GetObject());
    }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    engine::Engine engine;
};

TEST_F(EngineTest, CallbacksRunInFrameOrder) {
    auto& object = engine::CreateObject("a");
    object.AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent; Start waits for the first step and comes just
    // before the first Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.Step();
    engine.Step();
    // The object is switched off before it is destroyed, so OnDisable is expected once and
    // OnDestroy only when the step ends.
    object.SetActive(false);
    engine::Destroy(&object);
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                               "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

// Frame calls reached through a class in between, or only one of the two, still arrive in creation order.
class Plain : public engine::Component {};
// Overrides nothing itself: its frame calls have to be found in the base class.
class Inherits : public Recorder {};
class LateOnly : public engine::Component {
protected:
    void LateUpdate() override { calls.push_back("late.LateUpdate"); }
};

TEST_F(EngineTest, FrameCallsReachOverridesFromAnyLevel) {
    engine::CreateObject("plain").AddComponent<Plain>();
    // The label is set after Awake has run, so the early calls carry the default name. Clearing
    // the list after the first step keeps those and Start out of the comparison.
    engine::CreateObject("a").AddComponent<Inherits>().label = "i";
    engine::CreateObject("b").AddComponent<LateOnly>();
    engine.Step();
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"i.Update", "i.LateUpdate", "late.LateUpdate"}));
}

TEST_F(EngineTest, TemplateWakesAfterWholeBuild) {
    auto prefab = engine::MakePrefab("car", [](engine::Object& o) {
        o.AddComponent<Recorder>().label = "a";
        // Created inside the build, the child is held asleep together with the rest, and so is its
        // component.
        auto& child = engine::CreateObject("wheel");
        child.GetTransform().SetParent(&o.GetTransform(), false);
        child.AddComponent<Recorder>().label = "b";
        calls.push_back("built");
    });
    engine::Object* car = engine::Instantiate(prefab);
    ASSERT_NE(car, nullptr);
    // Waking starts only after the build function has returned, goes parent first, and gives a
    // component both Awake and OnEnable before moving on to the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_NE(car->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(car->GetComponentsInChildren<Recorder>().size(), 2u);
}

TEST_F(EngineTest, ObjectDestroyedInAwakeGetsNoStartOrSteps) {
    auto prefab = engine::MakePrefab(
        "doomed", [](engine::Object& o) { o.AddComponent<Recorder>().destroyInAwake = true; });
    engine::Ref<engine::Object> ref = engine::Instantiate(prefab);
    engine.Step();
    EXPECT_FALSE(ref);
    // An object destroyed in Awake was never enabled, so OnEnable, Start and OnDisable are all
    // missing, but OnDestroy still arrives to pair with Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnDestroy"}));
}

TEST_F(EngineTest, RefReadsEmptyOnceTheObjectIsFreed) {
    auto& object = engine::CreateObject("a");
    // A handle to the object and one to its component: both must read as empty once the object is
    // freed.
    engine::Ref<engine::Object> ref = &object;
    engine::Ref<Recorder> component = &object.AddComponent<Recorder>();
    engine::Destroy(&object);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    EXPECT_TRUE(object.IsDestroying());
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(component);
    // A new object may take the slot; the stale handle still reads as empty.
    engine::CreateObject("b");
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, InactiveObjectsWakeWhenActivated) {
    auto& parent = engine::CreateObject("parent");
    parent.SetActive(false);
    auto& child = engine::CreateObject("child");
    // The child is put under the inactive parent before it gets its component. The other way
    // round, Awake would run at once, since a new object starts active.
    child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Searches skip what is inactive in the hierarchy unless asked to include it, even though the
    // child itself was never switched off.
    EXPECT_EQ(engine::FindObject("child"), nullptr);
    EXPECT_EQ(engine::FindObject("child", true), &child);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Recorder>(true), nullptr);
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(EngineTest, ParentingKeepsOrResetsWorldPlacement) {
    auto& parent = engine::CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& child = engine::CreateObject("child");
    // The child is 5 along world z from the parent. With the parent turned by 90 degrees its own x
    // axis points along world -z, so keeping the placement means a local x of -5.
    child.GetTransform().SetPosition({10, 0, 5});
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_NEAR(child.GetTransform().Position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, -5.0f, 1e-5f);

    auto& other = engine::CreateObject("other");
    other.GetTransform().SetLocalPosition({0, 0, 1});
    // Here the local values are kept instead, so the object moves in the world.
    other.GetTransform().SetParent(&parent.GetTransform(), false);
    // Yaw 90 faces +x, so the parent's forward (local +z) points along world +x.
    EXPECT_NEAR(other.GetTransform().Position().x, 11.0f, 1e-5f);
    EXPECT_EQ(parent.GetTransform().Find("other"), &other.GetTransform());
}

// A reader that keeps what it worked out from a placement hears of every change that moves it: its own
// values, any transform above it, a new parent or none; and of nothing else.
TEST(TransformTest, ChangeStampsSeeEveryChangeThatMovesATransform) {
    engine::Engine engine;
    auto& top = engine::CreateObject("top").GetTransform();
    auto& middle = engine::CreateObject("middle").GetTransform();
    auto& leaf = engine::CreateObject("leaf").GetTransform();
    auto& aside = engine::CreateObject("aside").GetTransform();
    // A chain of three with aside as a separate root; the leaf is the one being watched.
    middle.SetParent(&top, false);
    leaf.SetParent(&middle, false);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool leafMoves;
    };
    // The cases build on each other: each starts from the parents and placements the one before
    // left, so their order cannot be changed freely.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the top moves",
         [&] {
             top.SetPosition({1, 2, 3});
         },
         true},
        {"the middle turns",
         [&] {
             middle.SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"the middle grows",
         [&] {
             middle.SetLocalScale({2, 2, 2});
         },
         true},
        {"the leaf itself",
         [&] {
             leaf.SetLocalPosition({0, 1, 0});
         },
         true},
        {"another root moves",
         [&] {
             aside.SetPosition({5, 0, 0});
         },
         false},
        {"a new parent", [&] { leaf.SetParent(&aside, false); }, true},
        {"its parent moves after the switch",
         [&] {
             aside.SetLocalRotation({0.0f, 0.0f, 1.0f, 0.0f});
         },
         true},
        {"the old parent moves",
         [&] {
             middle.SetPosition({9, 9, 9});
         },
         false},
        {"a root again", [&] { leaf.SetParent(nullptr, true); }, true},
        {"the parent it left moves",
         [&] {
             aside.SetPosition({0, 0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh stamp for each case, so that changes from earlier ones do not count, and the
        // first check proves that it starts out unchanged.
        const std::uint64_t stamp = engine::Transform::TakeChangeStamp();
        EXPECT_FALSE(leaf.ChangedSince(stamp));
        c.change();
        EXPECT_EQ(leaf.ChangedSince(stamp), c.leafMoves);
    }
}

TEST(TransformTest, EulerDegreesRoundTrip) {
    engine::Engine engine;
    auto& o = engine::CreateObject("o");
    // Angles such as 350 and 270 must come back as given and not as -10 or -90, since the plain
    // numbers are compared.
    const glm::vec3 cases[] = {{0, 90, 0}, {10, 270, 0}, {0, 0, 315}, {30, 45, 60}, {350, 10, 5}};
    for (const glm::vec3& euler : cases) {
        o.GetTransform().SetEulerAngles(euler);
        glm::vec3 back = o.GetTransform().EulerAngles();
        EXPECT_NEAR(back.x, euler.x, 1e-3f);
        EXPECT_NEAR(back.y, euler.y, 1e-3f);
        EXPECT_NEAR(back.z, euler.z, 1e-3f);
    }
    o.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(o.GetTransform().Forward().x, 1.0f, 1e-6f);
}

template <class Value>
bool SameBits(const Value& x, const Value& y) {
    // Comparing with == would call 0.0 and -0.0 equal; comparing bytes tells them apart.
    return std::memcmp(&x, &y, sizeof(Value)) == 0;
}

// Runs repeat exactly only if the placement maths gives glm's own answer to the bit, down to the sign of
// zeros: a chain of turned, scaled and mirrored transforms against glm's products.
TEST(TransformTest, WorldPlacementIsGlmsToTheBit) {
    engine::Engine engine;
    auto& top = engine::CreateObject("top").GetTransform();
    auto& middle = engine::CreateObject("middle").GetTransform();
    auto& leaf = engine::CreateObject("leaf").GetTransform();
    middle.SetParent(&top, false);
    leaf.SetParent(&middle, false);
    // The negative zeros here and below are deliberate: they are lost by any shortcut that adds or
    // skips a term differently from glm.
    top.SetLocalPosition({4095.3f, -0.0f, -7.25f});
    top.SetLocalEulerAngles({0.0f, 270.0f, 0.0f});
    middle.SetLocalPosition({0.0f, 1.2f, -0.0f});
    middle.SetLocalEulerAngles({3.0f, 0.0f, -12.5f});
    middle.SetLocalScale({1.0f, -2.0f, 0.5f});
    leaf.SetLocalPosition({-0.9f, 0.0f, 2.1f});
    leaf.SetLocalEulerAngles({90.0f, 33.3f, 0.0f});
    const auto local = [](const engine::Transform& t) {
        // Move times turn times scale, so a point is scaled first and moved last.
        return glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
               glm::scale(glm::mat4(1.0f), t.LocalScale());
    };
    // Multiplied from the root down. Float products depend on grouping, so another grouping could
    // differ in the last bits.
    const glm::mat4 world = local(top) * local(middle) * local(leaf);
    EXPECT_TRUE(SameBits(leaf.LocalToWorld(), world));
    const glm::vec3 point{0.25f, -0.0f, 1.5f};
    EXPECT_TRUE(SameBits(leaf.TransformPoint(point), glm::vec3(world * glm::vec4(point, 1.0f))));
    // The position needs only the matrices above the leaf and its local position; its own turn and
    // scale play no part.
    EXPECT_TRUE(SameBits(leaf.Position(),
                         glm::vec3(local(top) * local(middle) * glm::vec4(leaf.LocalPosition(), 1.0f))));
    // The inverse is kept as well, and worked out again once a transform above has moved.
    EXPECT_TRUE(SameBits(leaf.WorldToLocal(), glm::inverse(world)));
    // The inverse was read just before this move, so a kept copy that was not renewed would show
    // up in the next check.
    middle.SetLocalPosition({0.5f, 1.2f, -0.0f});
    const glm::mat4 moved = local(top) * local(middle) * local(leaf);
    EXPECT_TRUE(SameBits(leaf.WorldToLocal(), glm::inverse(moved)));
    EXPECT_TRUE(
        SameBits(leaf.InverseTransformPoint(point), glm::vec3(glm::inverse(moved) * glm::vec4(point, 1.0f))));
}

// Conversions are remembered by their inputs: whatever else was converted in between (more inputs than the
// memory holds, some differing only in the sign of a zero), the same input gives the same answer.
TEST(TransformTest, RememberedTurnsGiveTheSameAnswers) {
    // The first two, and the first and third, are equal under ==, so a memory that looks inputs up
    // that way would give one the other's answer.
    std::vector<glm::vec3> degrees = {{0.0f, 90.0f, 0.0f}, {-0.0f, 90.0f, 0.0f}, {0.0f, 90.0f, -0.0f}};
    for (int i = 0; i < 100; ++i)
        degrees.push_back({0.0f, 90.0f + 0.37f * static_cast<float>(i), i % 7 ? 0.0f : 4.0f});
    std::vector<glm::quat> first;
    std::vector<glm::vec3> back;
    for (const glm::vec3& d : degrees) {
        first.push_back(engine::Transform::QuatFromEuler(d));
        // Feeds each answer straight into the other direction, so both memories fill up side by
        // side.
        back.push_back(engine::Transform::EulerFromQuat(first.back()));
    }
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = degrees.size(); i-- > 0;) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(SameBits(engine::Transform::QuatFromEuler(degrees[i]), first[i]));
            EXPECT_TRUE(SameBits(engine::Transform::EulerFromQuat(first[i]), back[i]));
        }
}

TEST(LanesTest, FloorIsStdFloorToTheBit) {
    // Picked for the places where a quick floor goes wrong: signed zeros, tiny values such as
    // -1e-40 whose floor is -1, the region around 8388608 where floats stop having fractions, 3e9
    // which does not fit a 32-bit integer, and the infinities.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.5f,
                                 -0.5f,
                                 1.0f,
                                 -1.0f,
                                 2.5f,
                                 -2.5f,
                                 1e-40f,
                                 -1e-40f,
                                 8388607.5f,
                                 -8388607.5f,
                                 8388608.0f,
                                 -8388609.0f,
                                 3.0e9f,
                                 -3.0e9f,
                                 1e30f,
                                 -1e30f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // Adds 6001 everyday values from -1110 to 1110, both signs included.
    for (int i = -3000; i <= 3000; ++i)
        values.push_back(static_cast<float>(i) * 0.37f);
    for (std::size_t i = 0; i < values.size(); i += 4) {
        engine::Lanes lanes{};
        for (std::size_t k = 0; k < 4; ++k)
            lanes[k] = values[(i + k) % values.size()];
        const engine::Lanes floored = engine::FloorLanes(lanes);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_TRUE(SameBits(floored[k], std::floor(lanes[k]))) << lanes[k];
    }
    const engine::Lanes nan = engine::FloorLanes(engine::Lanes{std::nanf(""), 0, 0, 0});
    // Only being a NaN is asked for here, not the same bits as std::floor would give.
    EXPECT_TRUE(std::isnan(nan[0]));
}

}  // namespace
