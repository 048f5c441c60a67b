/*
 * Implements the ownership of coroutine frames and the recording of waits. Suspending writes the
 * wait into the RoutineState shared by the whole chain, from which the scheduler decides when to
 * resume.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "routine failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "routine failed\n");
    }
    // An exception ends the process; it never reaches an awaiting routine or the scheduler.
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitBase::Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until,
                       const std::function<bool()>* condition) {
    RoutineState* state = h.promise().state;
    if (!state) return;  // a routine awaited outside the scheduler: nothing will resume it
    // The scheduler resumes this innermost coroutine, not the root, so nested routines continue
    // where they stopped.
    state->leaf = h;
    state->kind = kind;
    state->untilSeconds = until;
    state->condition = condition;
    state->suspendedFrame = Time::FrameCount();
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    // Stored as an absolute deadline: 2.5 seconds requested at 10 gives 12.5.
    Suspend(h, WaitKind::Seconds, Time::SinceStart() + seconds);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, WaitKind::RealSeconds, Time::RealSinceStartup() + seconds);
}

}  // namespace engine
