#pragma once

#include <memory>

#include "game/core/WaitHandle.h"

namespace Zarn::Networking {

// A thread-safe first-in-first-out queue: producers on any thread enqueue, consumers take items without
// blocking or wait for them. "None" is a default-constructed T (an empty std::function, a null pointer).
template <typename T>
class IBlockingQueue {
public:
    virtual ~IBlockingQueue() = default;

    virtual void Enqueue(T message) = 0;
    // Waits until an item that is not none arrives; none when the shutdown handle is set or the queue closes.
    virtual T Dequeue() = 0;
    // As Dequeue, but none when a wait lasts longer than timeout milliseconds (negative: no limit).
    virtual T Dequeue(int timeout) = 0;
    // The oldest item, or none at once when the queue is empty.
    virtual T DequeueNonBlocking() = 0;
    virtual void Close() = 0;
    // All peers share one queue.
    virtual IBlockingQueue<T>& GetForNewPeer() = 0;
    // Waits that start afterwards also end when this handle is set.
    virtual void SetShutdownWaitHandle(std::shared_ptr<WaitHandle> shutdownHandle) = 0;
};

}  // namespace Zarn::Networking
