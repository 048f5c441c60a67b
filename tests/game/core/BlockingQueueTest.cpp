/*
 * Checks a queue shared between threads: item order, delivery exactly once, time-outs, and the two
 * ways to release blocked consumers. Most tests queue callbacks, and an empty callback stands for
 * no item, so the result of a dequeue can be tested as a bool. Tests that need sleeping consumers
 * wait in AwaitWaiting first, which keeps the outcome independent of thread timing. A set shutdown
 * handle leaves the queue usable without blocking, while Close makes later operations throw, apart
 * from closing again.
 */
#include "game/core/BlockingQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Zarn::Networking::BlockingQueue;
using Zarn::Networking::IBlockingQueue;
using Zarn::Networking::ManualResetEvent;
using Zarn::Networking::ObjectDisposedError;

namespace {

using Callback = std::function<void()>;

// Blocks the test until `count` consumers are inside a blocking Dequeue with nothing to take.
void AwaitWaiting(const BlockingQueue<Callback>& queue, std::size_t count) {
    // There is no time limit here: if fewer than count consumers ever block, the test stays in
    // this loop.
    while (queue.WaitingConsumers() < count)
        std::this_thread::yield();
}

TEST(BlockingQueueTest, NonBlockingDequeueGivesItemsInOrderThenNone) {
    BlockingQueue<Callback> queue;
    EXPECT_FALSE(queue.DequeueNonBlocking());

    std::string ran;
    for (const char c : std::string("abc"))
        queue.Enqueue([&ran, c] { ran += c; });
    // Ends at the first empty callback, which is what an empty queue returns.
    while (Callback callback = queue.DequeueNonBlocking())
        callback();
    EXPECT_EQ(ran, "abc");
    EXPECT_FALSE(queue.DequeueNonBlocking());
}

TEST(BlockingQueueTest, PeersShareTheQueue) {
    BlockingQueue<int> queue;
    IBlockingQueue<int>& peer = queue.GetForNewPeer();
    peer.Enqueue(7);
    EXPECT_EQ(queue.DequeueNonBlocking(), 7);
    EXPECT_EQ(&peer, &queue);
}

TEST(BlockingQueueTest, EachProducersItemsArriveInItsOrder) {
    constexpr int kProducers = 4;
    constexpr int kItems = 2000;
    BlockingQueue<Callback> queue;
    std::vector<std::vector<int>> seen(kProducers);
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&queue, &seen, p] {
            for (int i = 0; i < kItems; ++i)
                queue.Enqueue([&seen, p, i] { seen[p].push_back(i); });
        });
    }
    // Takes 4 * 2000 = 8000 items, exactly as many as are queued, so every blocking call has an
    // item coming. The callbacks run on this thread alone, which is why seen needs no lock.
    for (int n = 0; n < kProducers * kItems; ++n)
        queue.Dequeue()();
    for (std::thread& producer : producers)
        producer.join();

    // Only the order within one producer is checked; how the producers' items interleave is left
    // open.
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kItems));
        for (int i = 0; i < kItems; ++i)
            ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
    EXPECT_FALSE(queue.DequeueNonBlocking());
}

TEST(BlockingQueueTest, ManyConsumersTakeEveryItemExactlyOnce) {
    constexpr int kThreads = 4;
    constexpr int kItems = 3000;
    BlockingQueue<Callback> queue;
    // One counter for each item: item i of producer p counts at p * 3000 + i, so item 5 of
    // producer 2 is at 6005. They are atomic because a doubled item could run on two consumers at
    // once.
    std::vector<std::atomic<int>> runs(kThreads * kItems);
    std::atomic<int> stranded{0};
    std::vector<std::thread> consumers;
    for (int c = 0; c < kThreads; ++c) {
        consumers.emplace_back([&queue, &stranded] {
            for (;;) {
                // A consumer left asleep beside a queued item (a lost wake-up) gives up instead of hanging.
                Callback callback = queue.Dequeue(10'000);
                if (!callback) {
                    ++stranded;
                    return;
                }
                // A null callback is dropped by Dequeue, so the stop item is a plain function.
                const bool stop = callback.target<void (*)()>() != nullptr;
                callback();
                if (stop) return;
            }
        });
    }
    std::vector<std::thread> producers;
    for (int p = 0; p < kThreads; ++p) {
        producers.emplace_back([&queue, &runs, p] {
            for (int i = 0; i < kItems; ++i) {
                // Now and then a none item, which blocking consumers skip.
                if (i % 500 == 0) queue.Enqueue(Callback{});
                queue.Enqueue([&runs, p, i] { ++runs[p * kItems + i]; });
            }
        });
    }
    // All real items are queued before the first stop item, so with first-in, first-out order no
    // consumer can stop while work is left. One stop item per consumer is enough, since each
    // leaves after taking one.
    for (std::thread& producer : producers)
        producer.join();
    // The lambda is converted to a plain function pointer because target looks for exactly that
    // type. Queued as it is, the lambda would be stored under its own closure type and would not
    // be recognised as a stop.
    void (*stopItem)() = [] {};
    for (int c = 0; c < kThreads; ++c)
        queue.Enqueue(stopItem);
    for (std::thread& consumer : consumers)
        consumer.join();

    EXPECT_EQ(stranded.load(), 0);
    for (int n = 0; n < kThreads * kItems; ++n)
        ASSERT_EQ(runs[n].load(), 1) << n;
}

TEST(BlockingQueueTest, TimedDequeueGivesNoneAfterTheTimeOut) {
    BlockingQueue<Callback> queue;
    // This empty item must be dropped during the wait; if it were handed out, the call would
    // return before the 50 ms are over.
    queue.Enqueue(Callback{});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue.Dequeue(50));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(BlockingQueueTest, TimedDequeueTakesAnItemEnqueuedDuringTheWait) {
    BlockingQueue<Callback> queue;
    Callback received;
    // The long limit turns a lost wake-up into a failed check instead of a hang. The consumer
    // writes received and the test reads it only after the join, so no lock is needed.
    std::thread consumer([&] { received = queue.Dequeue(60'000); });
    AwaitWaiting(queue, 1);
    int ran = 0;
    queue.Enqueue([&ran] { ++ran; });
    consumer.join();
    ASSERT_TRUE(received);
    received();
    EXPECT_EQ(ran, 1);
}

// Blocks `count` consumers, using `wait` to dequeue, and returns their threads; each stores whether it got
// an item.
std::vector<std::thread> BlockConsumers(BlockingQueue<Callback>& queue, std::vector<int>& gotItem,
                                        const std::function<Callback()>& wait) {
    // The size of gotItem sets the number of threads, and it must outlive them without being
    // resized, as each writes its own element by reference. Its elements are ints because
    // vector<bool> packs its flags together, and neighbouring writes from different threads would
    // race.
    std::vector<std::thread> consumers;
    for (size_t c = 0; c < gotItem.size(); ++c) {
        // The wait function is copied into each thread: the caller's argument may be a temporary
        // that ends with this call, while the threads run on.
        consumers.emplace_back([&gotItem, wait, c] { gotItem[c] = wait() ? 1 : 0; });
    }
    AwaitWaiting(queue, gotItem.size());
    return consumers;
}

TEST(BlockingQueueTest, ShutdownHandleReleasesEveryBlockedDequeue) {
    BlockingQueue<Callback> queue;
    auto shutdown = std::make_shared<ManualResetEvent>();
    queue.SetShutdownWaitHandle(shutdown);
    // Starts at -1, so a thread that never stored a result differs from one that got nothing, 0,
    // or got an item, 1.
    std::vector<int> gotItem(3, -1);
    std::vector<std::thread> consumers = BlockConsumers(queue, gotItem, [&queue] { return queue.Dequeue(); });
    std::thread timed([&queue] { EXPECT_FALSE(queue.Dequeue(60'000)); });
    // Three unlimited consumers and the timed one.
    AwaitWaiting(queue, 4);

    // The handle is set before the items arrive. A consumer that was blocked at that moment must
    // return with nothing, even if an item lands before it gets to run, so all three items are
    // left for the calls below.
    shutdown->Set();
    for (int i = 0; i < 3; ++i)
        queue.Enqueue([] {});
    for (std::thread& consumer : consumers)
        consumer.join();
    timed.join();
    EXPECT_EQ(gotItem, std::vector<int>(3, 0));

    // Still set: a later call takes what is queued, then gives none instead of blocking.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(queue.Dequeue());
    // The three items are used up, and the set handle keeps this call from blocking.
    EXPECT_FALSE(queue.Dequeue());
}

TEST(BlockingQueueTest, CloseWakesEveryBlockedConsumer) {
    BlockingQueue<Callback> queue;
    std::vector<int> gotItem(3, -1);
    std::vector<std::thread> consumers = BlockConsumers(queue, gotItem, [&queue] { return queue.Dequeue(); });
    std::thread timed([&queue] { EXPECT_FALSE(queue.Dequeue(60'000)); });
    AwaitWaiting(queue, 4);

    // No shutdown handle is involved here: closing alone has to wake both the unlimited and the
    // timed waiters, and they return no item instead of throwing.
    queue.Close();
    for (std::thread& consumer : consumers)
        consumer.join();
    timed.join();
    EXPECT_EQ(gotItem, std::vector<int>(3, 0));
}

TEST(BlockingQueueTest, EveryOperationFailsAfterClose) {
    BlockingQueue<Callback> queue;
    // One item stays queued, so the dequeues below fail because of the close and not because the
    // queue is empty.
    queue.Enqueue([] {});
    queue.Close();
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"Enqueue", [&] { queue.Enqueue([] {}); }},
        {"Dequeue", [&] { queue.Dequeue(); }},
        {"Dequeue(timeout)", [&] { queue.Dequeue(10); }},
        {"DequeueNonBlocking", [&] { queue.DequeueNonBlocking(); }},
        {"GetForNewPeer", [&] { queue.GetForNewPeer(); }},
        {"SetShutdownWaitHandle", [&] { queue.SetShutdownWaitHandle(std::make_shared<ManualResetEvent>()); }},
    };
    for (const auto& [name, operation] : operations) {
        try {
            operation();
            ADD_FAILURE() << name << " did not fail";
        } catch (const ObjectDisposedError& error) {
            // Only ObjectDisposedError is caught; any other exception leaves the loop and fails
            // the test.
            EXPECT_NE(std::string(error.what()).find("MessageQueue.waitHandle"), std::string::npos) << name;
        }
    }
    EXPECT_NO_THROW(queue.Close());
    EXPECT_NO_THROW(queue.Dispose());
}

}  // namespace
