#pragma once

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>

namespace Zarn::Networking {

// A signal that threads wait on. AutoResetEvent lets one waiter through per Set and then unsets itself;
// ManualResetEvent stays set, letting every waiter through, until Reset.
// All handles share one lock and one wake-up, which keeps waiting for any of several handles simple; they
// are few and seldom contended.
class WaitHandle {
public:
    static constexpr int WaitTimeout = -1;

    virtual ~WaitHandle() = default;
    WaitHandle(const WaitHandle&) = delete;
    WaitHandle& operator=(const WaitHandle&) = delete;

    void Set() {
        {
            std::lock_guard lock(Mutex());
            signalled_ = true;
        }
        Changed().notify_all();
    }

    void Reset() {
        std::lock_guard lock(Mutex());
        signalled_ = false;
    }

    // True when signalled within timeoutMs; a negative time-out waits without limit.
    bool WaitOne(int timeoutMs = -1) { return WaitAny({this}, timeoutMs) == 0; }

    // The index of the first signalled handle (taking the signal of an auto-reset one), or WaitTimeout.
    // Null entries never signal. A negative time-out waits without limit.
    static int WaitAny(std::initializer_list<WaitHandle*> handles, int timeoutMs = -1) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock lock(Mutex());
        for (;;) {
            if (const int index = TakeFirstSignalled(handles); index != WaitTimeout) return index;
            if (timeoutMs < 0) {
                Changed().wait(lock);
            } else if (Changed().wait_until(lock, deadline) == std::cv_status::timeout) {
                return TakeFirstSignalled(handles);
            }
        }
    }

protected:
    WaitHandle(bool autoReset, bool initialState) : autoReset_(autoReset), signalled_(initialState) {}

private:
    // Called with Mutex() held.
    static int TakeFirstSignalled(std::initializer_list<WaitHandle*> handles) {
        int index = 0;
        for (WaitHandle* handle : handles) {
            if (handle != nullptr && handle->signalled_) {
                if (handle->autoReset_) handle->signalled_ = false;
                return index;
            }
            ++index;
        }
        return WaitTimeout;
    }

    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::condition_variable& Changed() {
        static std::condition_variable changed;
        return changed;
    }

    const bool autoReset_;
    bool signalled_;
};

class AutoResetEvent final : public WaitHandle {
public:
    explicit AutoResetEvent(bool initialState = false) : WaitHandle(true, initialState) {}
};

class ManualResetEvent final : public WaitHandle {
public:
    explicit ManualResetEvent(bool initialState = false) : WaitHandle(false, initialState) {}
};

}  // namespace Zarn::Networking
