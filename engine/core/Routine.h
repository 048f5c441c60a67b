#pragma once
// Routines: C++20 coroutines driven by the frame loop, the engine's form of a sequence that waits for frames,
// seconds or conditions. A routine is a member function (or a function taking its inputs by value) returning
// Routine; it is started on a component, runs its first step at once, ends with the component's object and
// stops when that object is deactivated.
//
// g++ 12 destroys temporaries built inside a co_await operand twice, so write co_await as a whole statement
// and await named locals for anything holding state:
//     engine::WaitUntil ready{[this] { return loaded; }};
//     co_await ready;
//     engine::Routine step = Step();
//     co_await step;                 // a nested routine, resumed by symmetric transfer
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, Frame, EndOfFrame, Seconds, RealSeconds, Until, While };

// What the innermost suspended coroutine of a routine chain waits for; shared by the chain's promises.
struct RoutineState {
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double untilSeconds = 0.0;
    std::uint64_t suspendedFrame = 0;
    const std::function<bool()>* condition = nullptr;
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        // Owned by the scheduler's entry, which outlives every frame of the chain.
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) return p.parent;
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

    // Awaiting a routine runs it nested; await a named local only (see the note at the top).
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().parent = parent;
            child.promise().state = parent.promise().state;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() & { return {handle_}; }
    NestedAwaiter operator co_await() && = delete;

private:
    Handle handle_;
};

// Base of the waits: records in the routine's shared state what the routine waits for.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}

protected:
    static void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until = 0.0,
                        const std::function<bool()>* condition = nullptr);
};

// Resumes in the next frame's routine step.
struct WaitFrame : WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const { Suspend(h, WaitKind::Frame); }
};

// Resumes at the end of the current frame, after rendering.
struct WaitEndOfFrame : WaitBase {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Suspend(h, WaitKind::EndOfFrame);
    }
};

// Waits for scaled seconds: does not pass while the time scale is 0.
struct WaitSeconds : WaitBase {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

// Waits for real seconds, whatever the time scale.
struct WaitRealSeconds : WaitBase {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

// Checked once a frame from the next frame on; resumes when the condition holds.
struct WaitUntil : WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Suspend(h, WaitKind::Until, 0.0, &condition);
    }
};

// Checked once a frame from the next frame on; resumes when the condition no longer holds.
struct WaitWhile : WaitBase {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        Suspend(h, WaitKind::While, 0.0, &condition);
    }
};

// A started routine as its starter sees it: done or not. Empty handles read as done.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsDone() const {
        auto state = state_.lock();
        return !state || state->done;
    }
    bool operator==(const RoutineHandle& other) const { return state_.lock() == other.state_.lock(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
