/*
 * Checks which collision and trigger callbacks arrive, for whom and in what order, as boxes
 * overlap, part, change or vanish. Tests place boxes with Box, let engine steps run the physics
 * pass, and compare the lines the Recorder components wrote to the shared event list. Take empties
 * that list, so each expectation covers only what happened since the one before. Several tests
 * leave boxes still for a few steps first, so that results kept between passes are put to the test
 * too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// One list for all recorders, because the order of callbacks across objects is part of what is
// checked.
std::vector<std::string> events;

// Writes each callback as a line such as "a contact+ b": the object that carries the recorder, the
// kind, then the object of the other collider. A plus means enter and a minus means exit.
class Recorder : public engine::Component {
public:
    std::function<void(engine::Collider&)> onEnter;

protected:
    void OnCollisionEnter(engine::Collider& other) override { Log("contact+", other); }
    void OnCollisionExit(engine::Collider& other) override { Log("contact-", other); }
    void OnTriggerEnter(engine::Collider& other) override { Log("trigger+", other); }
    void OnTriggerExit(engine::Collider& other) override { Log("trigger-", other); }

private:
    void Log(const char* what, engine::Collider& other) {
        events.push_back(GetObject().Name() + " " + what + " " + other.GetObject().Name());
        // Runs the hook for enters only, told by the closing plus sign, and after the line is
        // written, so the log shows the enter before whatever the hook causes.
        if (onEnter && what[std::string(what).size() - 1] == '+') onEnter(other);
    }
};

class ContactTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }

    // Makes an object with a recorder and a box one unit wide, so two of them on the x axis
    // overlap when their centres are less than 1 apart.
    engine::BoxCollider& Box(const std::string& name, float x, bool trigger = false) {
        auto& object = engine::CreateObject(name);
        object.GetTransform().SetPosition({x, 0, 0});
        object.AddComponent<Recorder>();
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetTrigger(trigger);
        return box;
    }
    static void MoveTo(engine::Collider& c, float x) { c.GetTransform().SetPosition({x, 0, 0}); }
    // Hands over the lines and leaves the list empty.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    engine::Engine engine;
};

TEST_F(ContactTest, EnterOnceStaySilentThenExit) {
    struct Case {
        bool aTrigger, bTrigger;
        std::string enter, exit;
    };
    for (const Case& c :
         {Case{false, false, "contact+", "contact-"}, Case{true, false, "trigger+", "trigger-"},
          Case{true, true, "trigger+", "trigger-"}}) {
        SCOPED_TRACE(c.enter + (c.bTrigger ? " both triggers" : ""));
        auto& a = Box("a", 0, c.aTrigger);
        auto& b = Box("b", 5, c.bTrigger);
        engine.Step();
        EXPECT_TRUE(Take().empty());
        // The halves add up to 0.5 + 0.5 = 1, so a distance of 0.9 overlaps by 0.1.
        MoveTo(b, 0.9f);
        engine.Step();
        // Both sides are told, the box created first before the other.
        EXPECT_EQ(Take(), (std::vector<std::string>{"a " + c.enter + " b", "b " + c.enter + " a"}));
        engine.Run(3);
        EXPECT_TRUE(Take().empty()) << "no events while the overlap lasts";
        MoveTo(b, 1.0f);  // touching faces do not overlap
        engine.Step();
        EXPECT_EQ(Take(), (std::vector<std::string>{"a " + c.exit + " b", "b " + c.exit + " a"}));
        engine::Destroy(&a.GetObject());
        engine::Destroy(&b.GetObject());
        // Lets the destruction go through before the next case makes boxes with the same names.
        engine.Step();
    }
}

TEST_F(ContactTest, StillBoxesKeepTheirAnswerUntilOneMovesOrChangesRoot) {
    // Turned a quarter about z, a reaches 0.707 along the diagonals: b's box is near enough for the
    // enclosing boxes to meet but not the boxes themselves.
    auto& a = Box("a", 0);
    a.GetTransform().SetEulerAngles({0, 0, 45});
    auto& b = Box("b", 0);
    // b's nearest corner is (0.6, 0.6). The box enclosing a reaches 0.707 on both axes and so
    // covers it, but a's turned face lies 0.5 from the centre along the diagonal and the corner
    // 0.849, so the boxes are apart.
    b.GetTransform().SetPosition({1.1f, 1.1f, 0});
    auto& c = Box("c", -0.3f);
    // c overlaps a but now shares its root, and parts of one root make no pair. The flag true
    // keeps c where it is in the world.
    c.GetTransform().SetParent(&a.GetTransform(), true);
    engine.Run(3);
    EXPECT_TRUE(Take().empty());

    // Now b begins at x = 0.4, inside a's corner at 0.707. It stays clear of c, which ends at 0.2.
    MoveTo(b, 0.9f);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a contact+ b", "b contact+ a"}));

    // Same place, a root of its own: c now pairs with a.
    c.GetTransform().SetParent(nullptr, true);
    // Nothing has moved, so only the change of root can make the pass look at this pair again.
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a contact+ c", "c contact+ a"}));
    engine.Run(2);
    EXPECT_TRUE(Take().empty());
}

// A box goes where its parents take it and takes a new size at once, however long it stood still before:
// nothing kept from an earlier pass hides a change.
TEST_F(ContactTest, StillBoxesFollowTheirParentsAndNewSizes) {
    auto& a = Box("a", 0);
    auto& top = engine::CreateObject("top");
    top.AddComponent<Recorder>();
    auto& arm = engine::CreateObject("arm");
    arm.GetTransform().SetParent(&top.GetTransform(), false);
    auto& b = Box("b", 0);
    b.GetTransform().SetParent(&arm.GetTransform(), false);
    top.GetTransform().SetPosition({3, 0, 0});
    engine.Run(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(b.WorldBounds().center.x, 3.0f);

    top.GetTransform().SetPosition({0.5f, 0, 0});
    // The bounds must be right straight after a parent moves, before any step.
    EXPECT_FLOAT_EQ(b.WorldBounds().center.x, 0.5f);
    engine.Step();
    // The callback goes to the root, top, while a is told of the collider itself, b. The recorder
    // on b stays silent.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a contact+ b", "top contact+ a"}));

    // Moves only the middle of the chain: b goes to 0.5 + 2 = 2.5, out of a's reach of 0.5.
    arm.GetTransform().SetLocalPosition({2, 0, 0});
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a contact- b", "top contact- a"}));

    engine.Run(2);
    // Five wide, a reaches 2.5, and b spans 2 to 3, so they meet again although neither has moved.
    a.SetSize({5, 1, 1});
    EXPECT_FLOAT_EQ(a.WorldBounds().extents.x, 2.5f);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a contact+ b", "top contact+ a"}));
}

// A box that only slid for a while keeps what it took from its turn and scale; a new turn or scale must
// still reach its world box, and a move there and back within a frame changes nothing.
TEST_F(ContactTest, TurnsAndScalesAfterStraightMovesAreSeen) {
    auto& bar = Box("bar", 0);
    bar.SetSize({4, 1, 1});
    // The post spans 1.1 to 2.1 in z. The bar reaches only 0.5 that way until it is turned.
    Box("post", 0).GetTransform().SetPosition({0.2f, 0, 1.6f});
    for (float x : {0.1f, 0.2f, 0.3f}) {
        MoveTo(bar, x);
        engine.Step();
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(bar.WorldBounds().extents.z, 0.5f);

    // A quarter turn about y points the length of 4 along z, a reach of 2, which takes in the post
    // at 1.1.
    bar.GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(bar.WorldBounds().extents.z, 2.0f, 1e-5f);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"bar contact+ post", "post contact+ bar"}));

    // There is no step between the two moves, so the pass sees only the final place and must
    // report neither an exit nor an enter.
    MoveTo(bar, 5.0f);
    MoveTo(bar, 0.3f);
    engine.Step();
    EXPECT_TRUE(Take().empty()) << "back where it was before the pass";

    // Scaling the bar's own x halves its length to 2. The reach of 1 stops short of the post at
    // 1.1.
    bar.GetTransform().SetLocalScale({0.5f, 1, 1});
    EXPECT_NEAR(bar.WorldBounds().extents.z, 1.0f, 1e-5f);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"bar contact- post", "post contact- bar"}));
}

TEST_F(ContactTest, ColliderStartingInsideATriggerEntersOnTheFirstPass) {
    Box("zone", 0, true);
    Box("car", 0.2f);
    EXPECT_TRUE(Take().empty()) << "detected in the physics pass, not at creation";
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone trigger+ car", "car trigger+ zone"}));
}

TEST_F(ContactTest, TurningIntoATriggerEndsTheContactAndEntersTheTrigger) {
    auto& player = Box("player", 0);
    Box("traffic", 0.5f);
    engine.Step();
    Take();
    player.SetTrigger(true);
    engine.Step();
    // The overlap itself never breaks, but a change of kind counts as an end and a new start: both
    // sides hear the exit before either hears the trigger enter.
    EXPECT_EQ(Take(), (std::vector<std::string>{"player contact- traffic", "traffic contact- player",
                                                "player trigger+ traffic", "traffic trigger+ player"}));
}

// Removes b in four ways. Disabling just the collider leaves b's object active, so it still hears
// the exit; when the whole object is inactive or destroyed, only a is told. In every case a's line
// can still name b, and the exit comes once.
TEST_F(ContactTest, ASideThatGoesAwayEndsThePair) {
    enum class How { DisableCollider, DeactivateObject, DestroyBeforePass, DestroyAfterPass };
    struct Case {
        How how;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {How::DisableCollider, {"a contact- b", "b contact- a"}},
        {How::DeactivateObject, {"a contact- b"}},
        {How::DestroyBeforePass, {"a contact- b"}},
        {How::DestroyAfterPass, {"a contact- b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        auto& a = Box("a", 0);
        auto& b = Box("b", 0.5f);
        engine.Step();
        Take();
        // Tests false once the object is gone, unlike a plain pointer, so the clean-up below can
        // tell whether b still needs destroying.
        engine::Ref<engine::Object> bObject = &b.GetObject();
        int hook = 0;
        switch (c.how) {
            case How::DisableCollider:
                b.SetEnabled(false);
                break;
            case How::DeactivateObject:
                b.GetObject().SetActive(false);
                break;
            case How::DestroyBeforePass:
                engine::Destroy(&b.GetObject());
                break;
            case How::DestroyAfterPass:
                hook =
                    engine.AddHook(engine::FramePhase::Render, [bObject] { engine::Destroy(bObject.Get()); });
                break;
        }
        engine.Step();
        // A hook left in place would run again on later steps. Zero stands for no hook added.
        if (hook) engine.RemoveHook(hook);
        engine.Run(2);
        EXPECT_EQ(Take(), c.expected);
        // A disabled or inactive b still exists and would otherwise stay around for the next case.
        if (bObject) engine::Destroy(bObject.Get());
        engine::Destroy(&a.GetObject());
        engine.Step();
    }
}

TEST_F(ContactTest, CallbacksReachEveryComponentOfTheRootOnly) {
    auto& car = engine::CreateObject("car");
    auto& idle = car.AddComponent<Recorder>();
    idle.SetEnabled(false);  // disabled components still hear of contacts
    auto& body = engine::CreateObject("body");
    body.GetTransform().SetParent(&car.GetTransform(), false);
    body.AddComponent<Recorder>();
    body.AddComponent<engine::BoxCollider>();
    auto& fpp = engine::CreateObject("fpp");
    fpp.GetTransform().SetParent(&car.GetTransform(), false);
    fpp.AddComponent<engine::BoxCollider>();  // overlaps body: parts of one car never touch each other
    Box("traffic", 0.5f);
    engine.Step();
    // The root hears once for each of its colliders, so car appears twice, while traffic is told
    // which part it met. The recorder on body hears nothing, because body is not the root.
    EXPECT_EQ(Take(), (std::vector<std::string>{"car contact+ traffic", "traffic contact+ body",
                                                "car contact+ traffic", "traffic contact+ fpp"}));
}

TEST_F(ContactTest, CallbacksThatTearThingsDownAreSafe) {
    auto& a = Box("a", 0);
    auto& b = Box("b", 0.5f);
    // c is 0.5 from a but a full 1 from b, so it touches only a: the pairs are a with b and a with
    // c.
    Box("c", -0.5f);
    engine::Ref<engine::BoxCollider> bRef = &b;
    // Runs inside the physics pass, in the middle of telling the two sides about their contact. It
    // runs again for c, so the reference is checked first in case b is already gone.
    a.GetObject().GetComponent<Recorder>()->onEnter = [bRef](engine::Collider&) {
        if (bRef) {
            bRef->SetEnabled(false);
            engine::Destroy(&bRef->GetObject());
        }
    };
    engine.Step();
    engine.Step();
    // a's first enter (with b) turns b off at once: b's side hears of neither the enter nor its end.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a contact+ b", "a contact- b", "a contact+ c", "c contact+ a"}));
}

TEST(PhysicsWorldLifetime, EachEngineHasItsOwnWorld) {
    for (int run = 0; run < 3; ++run) {
        engine::Engine engine;
        // A new engine has no physics world until something needs one; here that is the collider
        // added next.
        EXPECT_EQ(engine::PhysicsWorld::Find(), nullptr);
        engine::CreateObject("box").AddComponent<engine::BoxCollider>();
        engine.Step();
        ASSERT_NE(engine::PhysicsWorld::Find(), nullptr);
        // A count of exactly 1 on every run shows that no collider is carried over from the engine
        // before.
        EXPECT_EQ(engine::PhysicsWorld::Find()->ColliderCount(), 1u);
    }
    EXPECT_EQ(engine::PhysicsWorld::Find(), nullptr);
}

}  // namespace
