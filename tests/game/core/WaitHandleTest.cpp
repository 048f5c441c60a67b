/*
 * Checks the two kinds of event and waiting on several handles at once. An auto-reset event is
 * used up by the wait it lets through, while a manual-reset one stays set until Reset. A limit of
 * 0 makes a wait a mere poll.
 */
#include "game/core/WaitHandle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using Zarn::Networking::AutoResetEvent;
using Zarn::Networking::ManualResetEvent;
using Zarn::Networking::WaitHandle;

namespace {

TEST(WaitHandleTest, AutoResetLetsOneWaitThroughPerSet) {
    AutoResetEvent event;
    EXPECT_FALSE(event.WaitOne(0));
    event.Set();
    // Sets do not add up: the second one finds the event already signalled and changes nothing.
    event.Set();
    EXPECT_TRUE(event.WaitOne(0));
    EXPECT_FALSE(event.WaitOne(0));
}

TEST(WaitHandleTest, ManualResetStaysSetUntilReset) {
    ManualResetEvent event(true);
    EXPECT_TRUE(event.WaitOne(0));
    EXPECT_TRUE(event.WaitOne(0));
    event.Reset();
    EXPECT_FALSE(event.WaitOne(0));
}

TEST(WaitHandleTest, WaitAnyNamesTheFirstSignalledHandle) {
    AutoResetEvent first;
    ManualResetEvent second;
    EXPECT_EQ(WaitHandle::WaitAny({&first, nullptr, &second}, 0), WaitHandle::WaitTimeout);
    // Set in reverse to show that list order decides. The first call gives 0 and uses up that
    // event; the next gives 2, as the null entry still takes index 1.
    second.Set();
    first.Set();
    EXPECT_EQ(WaitHandle::WaitAny({&first, nullptr, &second}, 0), 0);
    EXPECT_EQ(WaitHandle::WaitAny({&first, nullptr, &second}, 0), 2);
}

TEST(WaitHandleTest, SetWakesAThreadWaitingWithoutLimit) {
    ManualResetEvent started;
    AutoResetEvent go;
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        started.Set();
        woke = go.WaitOne();
    });
    // Shows only that the thread is running, not that it is waiting yet. If Set comes first, the
    // event stays signalled until WaitOne, so both orders pass.
    started.WaitOne();
    go.Set();
    waiter.join();
    EXPECT_TRUE(woke);
}

}  // namespace
