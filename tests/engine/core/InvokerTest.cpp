/*
 * Checks delayed and repeating calls by name on components: firing order across owners, cancelling
 * and querying per owner, and what is left after an owner is destroyed. Each test makes Caller
 * components on named objects and schedules "A" or "B", then advances the engine frame by frame.
 * The called methods append to one shared list, which is compared with the expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// Shared by the callers of all objects, so it records the order across owners. It outlives a
// single test, hence the clearing in the fixture's constructor.
std::vector<std::string> calls;

class Caller : public engine::Component {
public:
    void A() { calls.push_back(GetObject().Name() + ".A"); }
    void B() { calls.push_back(GetObject().Name() + ".B"); }

    const engine::MethodTable& Methods() const override {
        // The strings here are the names that Invoke and CancelInvoke are given; the static table
        // is built once and shared by all instances.
        static const auto table = engine::MethodTable::Of<Caller>({{"A", &Caller::A}, {"B", &Caller::B}});
        return table;
    }
};

class InvokerTest : public ::testing::Test {
protected:
    InvokerTest() { calls.clear(); }
    Caller& Make(const std::string& name) { return engine::CreateObject(name).AddComponent<Caller>(); }

    engine::Engine engine;
};

TEST_F(InvokerTest, DueCallsFireInTheOrderTheyWereAddedAcrossOwners) {
    Caller& one = Make("one");
    Caller& two = Make("two");
    Caller& three = Make("three");
    one.Invoke("A", 0.0f);
    two.Invoke("A", 0.0f);
    three.InvokeRepeating("A", 0.0f, 0.5f);
    // Cancelled before the first step, so "two.A" may appear only once, from the later Invoke.
    two.CancelInvoke("A");
    engine.Step();
    // Places freed by cancelled and finished calls are taken again: the order must still be the adding order.
    two.Invoke("B", 0.0f);
    one.Invoke("B", 0.0f);
    two.Invoke("A", 0.0f);
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"one.A", "three.A", "two.B", "one.B", "two.A"}));
    engine.Run(30);
    EXPECT_EQ(calls.back(), "three.A") << "the repeating call goes on after the others are done";
}

TEST_F(InvokerTest, ByNameTouchesOnlyThatOwnersCallsOfThatName) {
    Caller& one = Make("one");
    Caller& two = Make("two");
    one.Invoke("A", 1.0f);
    one.Invoke("B", 1.0f);
    one.Invoke("A", 2.0f);
    two.Invoke("A", 1.0f);
    one.CancelInvoke("A");
    EXPECT_FALSE(one.IsInvoking("A"));
    EXPECT_TRUE(one.IsInvoking("B"));
    EXPECT_TRUE(two.IsInvoking("A"));
    one.CancelInvoke("B");
    EXPECT_FALSE(one.IsInvoking());
    EXPECT_TRUE(two.IsInvoking());
    // At 60 frames a second this is 2.5 s, past the cancelled call at 2 s too, so a leftover would
    // show.
    engine.Run(150);
    EXPECT_EQ(calls, (std::vector<std::string>{"two.A"}));
    EXPECT_FALSE(two.IsInvoking()) << "a call that has fired is no longer pending";
}

TEST_F(InvokerTest, ADestroyedOwnersCallsAreGoneAndNewOwnersStartClean) {
    for (int round = 0; round < 3; ++round) {
        Caller& doomed = Make("doomed");
        doomed.InvokeRepeating("A", 0.0f, 0.1f);
        doomed.Invoke("B", 0.5f);
        engine::Destroy(&doomed.GetObject());
        engine.Step();
        // The freed component's place is likely to be taken by the next one.
        Caller& next = Make("next");
        EXPECT_FALSE(next.IsInvoking());
        EXPECT_FALSE(next.IsInvoking("A"));
        next.Invoke("B", 0.0f);
        engine.Step();
        engine::Destroy(&next.GetObject());
        engine.Run(60);
    }
    // One "next.B" per round: doomed's repeating A was already due at the first step, so any
    // survivor would show up as "doomed.A".
    EXPECT_EQ(calls, (std::vector<std::string>(3, "next.B")));
}

}  // namespace
