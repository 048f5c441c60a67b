#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "game/core/IBlockingQueue.h"
#include "game/core/ObjectDisposedError.h"
#include "game/core/WaitHandle.h"

namespace Zarn::Networking {

// The queue through which the ad SDK's threads hand callbacks to the main thread. Close wakes every waiting
// consumer with none; afterwards every operation but Close and Dispose throws ObjectDisposedError naming
// "MessageQueue.waitHandle". Items still queued at Close stay unreachable.
template <typename T>
class BlockingQueue final : public IBlockingQueue<T> {
public:
    BlockingQueue() = default;

    void Enqueue(T message) override {
        {
            std::lock_guard lock(_lock);
            ThrowIfDisposed();
            _queue.push_back(std::move(message));
        }
        // Set after the lock is released, so the woken consumer finds the lock free and re-checks the queue.
        _waitHandle.Set();
    }

    T Dequeue() override { return Wait(-1); }

    T Dequeue(int timeout) override { return Wait(timeout); }

    T DequeueNonBlocking() override {
        std::lock_guard lock(_lock);
        ThrowIfDisposed();
        if (_queue.empty()) return T{};
        T item = std::move(_queue.front());
        _queue.pop_front();
        return item;
    }

    void Close() override {
        {
            std::lock_guard lock(_lock);
            if (disposed) return;
            disposed = true;
        }
        _waitHandle.Reset();
        _closedHandle.Set();
    }

    void Dispose() { Close(); }

    IBlockingQueue<T>& GetForNewPeer() override {
        std::lock_guard lock(_lock);
        ThrowIfDisposed();
        return *this;
    }

    void SetShutdownWaitHandle(std::shared_ptr<WaitHandle> shutdownHandle) override {
        std::lock_guard lock(_lock);
        ThrowIfDisposed();
        _shutdownHandle = std::move(shutdownHandle);
    }

    // Consumers inside a blocking Dequeue that found the queue empty; for tests and diagnostics.
    std::size_t WaitingConsumers() const {
        std::lock_guard lock(_lock);
        return waiting_;
    }

private:
    static bool IsNone(const T& item) {
        if constexpr (requires(const T& value) { value == nullptr; }) {
            return item == nullptr;
        } else {
            return false;
        }
    }

    void ThrowIfDisposed() const {
        if (disposed) throw ObjectDisposedError("MessageQueue.waitHandle");
    }

    T Wait(int timeoutMs) {
        std::shared_ptr<WaitHandle> shutdown;
        {
            std::lock_guard lock(_lock);
            ThrowIfDisposed();
            shutdown = _shutdownHandle;
        }
        for (;;) {
            std::optional<T> item;
            bool more = false;
            {
                std::lock_guard lock(_lock);
                // Closed while this call was waiting.
                if (disposed) return T{};
                while (!item && !_queue.empty()) {
                    if (!IsNone(_queue.front())) item.emplace(std::move(_queue.front()));
                    _queue.pop_front();
                }
                more = !_queue.empty();
                if (!item) ++waiting_;
            }
            if (item) {
                // Two quick enqueues can fold into one signal; pass it on, or a second waiting consumer
                // would sleep beside a queued item.
                if (more) _waitHandle.Set();
                return std::move(*item);
            }
            // Shutdown and close come first: a consumer they released must not pick up an item enqueued
            // before it got round to running again.
            const int woken = WaitHandle::WaitAny({&_closedHandle, shutdown.get(), &_waitHandle}, timeoutMs);
            {
                std::lock_guard lock(_lock);
                --waiting_;
            }
            if (woken != 2) return T{};
        }
    }

    std::deque<T> _queue;
    bool disposed = false;
    mutable std::mutex _lock;
    AutoResetEvent _waitHandle;
    std::shared_ptr<WaitHandle> _shutdownHandle = std::make_shared<ManualResetEvent>();
    // Set once by Close; keeps every current and later wait from blocking.
    ManualResetEvent _closedHandle;
    std::size_t waiting_ = 0;
};

}  // namespace Zarn::Networking
