/*
 * Exercises coroutines run by a component, calls invoked by name, and an event whose handler
 * unsubscribes itself. Runner's routines write a line to its log before and after their waits, so
 * the last entry or the length of the log shows how far a routine has come. The tests start a
 * routine, step the engine a known number of frames, sometimes with time scale 0, and compare the
 * log or the counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace {

class Runner : public engine::Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    int invoked = 0;

    // Goes through the kinds of wait one after another; the last line logged tells which wait is
    // holding the routine.
    engine::Routine Waits() {
        log.push_back("start");
        co_await engine::WaitFrame{};
        log.push_back("frame");
        co_await engine::WaitSeconds{0.5f};
        log.push_back("seconds");
        // The local lives in the coroutine's frame, so the condition stays alive while the routine
        // is suspended. It reads flag through this, so the runner has to outlive the routine.
        engine::WaitUntil raised{[this] { return flag; }};
        co_await raised;
        log.push_back("until");
        co_await engine::WaitEndOfFrame{};
        log.push_back("endOfFrame");
    }

    // Calls itself down to depth 0, one frame per level, so the "inner" lines count down and the
    // "innerDone" lines count back up.
    engine::Routine Inner(int depth) {
        log.push_back("inner" + std::to_string(depth));
        co_await engine::WaitFrame{};
        if (depth > 0) {
            engine::Routine deeper = Inner(depth - 1);
            co_await deeper;
        }
        log.push_back("innerDone" + std::to_string(depth));
    }

    engine::Routine Outer() {
        engine::Routine inner = Inner(2);
        co_await inner;
        log.push_back("outerDone");
    }

    engine::Routine Forever() {
        // Endless on purpose: the wait in each pass hands control back, and without it the first
        // step would never return.
        while (true) {
            log.push_back("tick");
            co_await engine::WaitFrame{};
        }
    }

    void Tick() { ++invoked; }

    const engine::MethodTable& Methods() const override {
        static const auto table =
            engine::MethodTable::Of<Runner>({{"Forever", &Runner::Forever}, {"Tick", &Runner::Tick}});
        return table;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // object is created and goes last.
    engine::Engine engine;
    engine::Object& object = engine::CreateObject("runner");
    Runner& runner = object.AddComponent<Runner>();
};

TEST_F(RoutineTest, EachWaitResumesWhenItsConditionHolds) {
    auto handle = runner.StartRoutine(runner.Waits());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"start"})) << "the first step runs at once";
    engine.Step();
    EXPECT_EQ(runner.log.back(), "frame");
    engine::Time::SetScale(0.0f);
    engine.Run(60);
    EXPECT_EQ(runner.log.back(), "frame") << "scaled seconds stand still at time scale 0";
    engine::Time::SetScale(1.0f);
    // 29 frames are about 0.483 s, just short of the 0.5 s wait; the two frames after them bring
    // it to about 0.517 s.
    engine.Run(29);
    EXPECT_EQ(runner.log.back(), "frame");
    engine.Run(2);
    EXPECT_EQ(runner.log.back(), "seconds");
    engine.Run(5);
    EXPECT_EQ(runner.log.back(), "seconds");
    // One step now passes two waits: the condition holds, "until" is logged, and the end-of-frame
    // wait finishes within that same frame.
    runner.flag = true;
    engine.Step();
    EXPECT_EQ(runner.log.back(), "endOfFrame") << "the end-of-frame wait ends in the same frame";
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    runner.StartRoutine(runner.Outer());
    // The three levels wait one frame each, so five frames leave some room.
    engine.Run(5);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"inner2", "inner1", "inner0", "innerDone0", "innerDone1",
                                                    "innerDone2", "outerDone"}));
}

TEST_F(RoutineTest, RoutinesStopByNameWithDeactivationAndWithTheirObject) {
    runner.StartRoutine("Forever");
    engine.Run(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(runner.log.size(), 3u);
    runner.StopRoutine("Forever");
    engine.Run(2);
    EXPECT_EQ(runner.log.size(), 3u);

    runner.StartRoutine("Forever");
    object.SetActive(false);
    object.SetActive(true);
    engine.Run(2);
    // Only the first tick of the second start is added to the three; switching the object on again
    // does not resume the routine.
    EXPECT_EQ(runner.log.size(), 4u) << "deactivation stops the routine for good";

    runner.StartRoutine("Forever");
    engine::Destroy(&object);
    engine.Run(3);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, InvocationsByName) {
    engine::Time::SetScale(0.0f);
    runner.Invoke("Tick", 0.0f);
    runner.Invoke("Tick", 1.0f);
    engine.Step();
    EXPECT_EQ(runner.invoked, 1) << "a zero delay fires next frame even at time scale 0";
    // Two seconds of frames at scale 0 do not bring the one-second call any closer, so it stays
    // pending until it is cancelled.
    engine.Run(120);
    EXPECT_EQ(runner.invoked, 1);
    EXPECT_TRUE(runner.IsInvoking("Tick"));
    engine::Time::SetScale(1.0f);
    runner.CancelInvoke("Tick");
    EXPECT_FALSE(runner.IsInvoking());

    runner.InvokeRepeating("Tick", 0.5f, 0.25f);
    engine.Run(60);  // one second: fires at 0.5, 0.75 and 1.0
    // One from the zero-delay call earlier plus three from the repeats.
    EXPECT_EQ(runner.invoked, 4);
    runner.CancelInvoke();
    engine.Run(60);
    EXPECT_EQ(runner.invoked, 4);
}

TEST(EventTest, HandlerRemovingItselfDuringARaise) {
    engine::Event<int> event;
    std::vector<int> seen;
    engine::Event<int>::Key self = nullptr;
    // The handler captures self by reference and so sees the key assigned after Subscribe has
    // returned; the first Raise has to come later than that.
    self = event.Subscribe([&](int v) {
        seen.push_back(v);
        event.Unsubscribe(self);
    });
    event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Raise(1);
    event.Raise(2);
    // The first raise reaches both handlers (1, then 10). The second reaches only the one left,
    // giving 20: the removal neither skipped the second handler nor came undone.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    engine::Event<> empty;
    empty.Raise();
    EXPECT_FALSE(empty.HasSubscribers());
}

}  // namespace
