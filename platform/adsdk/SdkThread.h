#pragma once
// An ad SDK's own thread: tasks run on it once the SDK's clock has passed their time. The clock is the
// engine's real frame clock, advanced by the frame loop, which waits until every task then due has run; so
// callbacks come from another thread, after their delay, and a headless run stays repeatable.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace platform::adsdk {

class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Runs `task` on the thread `delaySeconds` after the clock's present time. Any thread.
    void Post(double delaySeconds, std::function<void()> task);
    // Moves the clock to `now` and returns once every task due by then (and those they post, if due) ran.
    void Advance(double now);
    double Now() const;
    bool IsSdkThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<double, std::function<void()>> tasks_;
    double now_ = 0.0;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform::adsdk
