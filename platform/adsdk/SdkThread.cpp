#include "platform/adsdk/SdkThread.h"

namespace platform::adsdk {

SdkThread::SdkThread() : thread_([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SdkThread::Post(double delaySeconds, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        // Never due before the next Advance: tasks run only while the frame loop waits for them.
        tasks_.emplace(now_ + (delaySeconds > 1e-6 ? delaySeconds : 1e-6), std::move(task));
    }
    wake_.notify_all();
}

void SdkThread::Advance(double now) {
    std::unique_lock lock(mutex_);
    if (now > now_) now_ = now;
    // Woken only for a task that is due: a wake-up every frame for nothing costs a headless race more than
    // its own rules.
    if (!tasks_.empty() && tasks_.begin()->first <= now_) wake_.notify_all();
    // A task posted from the SDK thread itself must not wait on that thread.
    if (IsSdkThread()) return;
    idle_.wait(lock,
               [this] { return stop_ || (!running_ && (tasks_.empty() || tasks_.begin()->first > now_)); });
}

double SdkThread::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || (!tasks_.empty() && tasks_.begin()->first <= now_); });
        if (stop_) return;
        auto next = tasks_.begin();
        std::function<void()> task = std::move(next->second);
        tasks_.erase(next);
        running_ = true;
        lock.unlock();
        task();
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
}

}  // namespace platform::adsdk
