/*
 * Keeps one heap entry per started routine and resumes its innermost coroutine when its wait is
 * due. Start runs the first step, then Tick checks each entry, and every resume either records a
 * new wait or marks the routine done. Stopping only sets a flag; Compact later erases flagged
 * entries, which destroys their frames. running_ counts the ticks and resumes in progress, and the
 * Start and Stop calls compact only when it is zero.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!routine.Valid() || routine.Done()) return {};
    auto entry = std::make_shared<Entry>();
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->root = std::move(routine);
    entry->root.GetHandle().promise().state = &entry->state;
    entry->state.leaf = entry->root.GetHandle();
    // Shares the entry's control block but points at its state, so the handle's weak pointer
    // expires, and reads as done, once the entry is erased.
    RoutineHandle handle(std::shared_ptr<RoutineState>(entry, &entry->state));
    // Refers to the heap entry, not the vector element, so it stays valid if the first step starts
    // more routines and entries_ reallocates.
    Entry& ref = *entries_.emplace_back(std::move(entry));
    // The first step runs at once, inside the starter's call.
    Resume(ref);
    if (running_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Stop(Entry& entry) {
    // A routine that stops itself still runs on to its next suspension; it is just not resumed
    // after that.
    entry.stopped = true;
    anyStopped_ = true;
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& entry : entries_)
        if (!entry->stopped && entry->owner.Get() == &owner && entry->name == name) Stop(*entry);
    if (running_ == 0) Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.state_.lock();
    if (!state) return;
    for (auto& entry : entries_)
        if (&entry->state == state.get()) Stop(*entry);
    if (running_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : entries_)
        if (entry->owner.Get() == &owner) Stop(*entry);
    if (running_ == 0) Compact();
}

void RoutineScheduler::StopAllOn(const Object& object) {
    for (auto& entry : entries_) {
        Component* owner = entry->owner.Get();
        // Entries whose owner is already gone are stopped too, whichever object was passed.
        if (!owner || &owner->GetObject() == &object) Stop(*entry);
    }
    if (running_ == 0) Compact();
}

bool RoutineScheduler::Due(const Entry& entry, bool endOfFrame) const {
    const RoutineState& s = entry.state;
    if (endOfFrame) return s.kind == WaitKind::EndOfFrame;
    if (s.kind == WaitKind::EndOfFrame) return false;
    // A wait set during this frame is first checked in the next one.
    if (s.suspendedFrame >= Time::FrameCount()) return false;
    switch (s.kind) {
        case WaitKind::Frame:
        case WaitKind::None:
            return true;
        case WaitKind::Seconds:
            return Time::SinceStart() >= s.untilSeconds;
        case WaitKind::RealSeconds:
            return Time::RealSinceStartup() >= s.untilSeconds;
        case WaitKind::Until:
            return (*s.condition)();
        case WaitKind::While:
            return !(*s.condition)();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(Entry& entry) {
    ++running_;
    // Clears the finished wait; the next co_await records its own kind before control returns
    // here.
    entry.state.kind = WaitKind::None;
    entry.state.leaf.resume();
    --running_;
    if (entry.state.done) Stop(entry);
}

void RoutineScheduler::Tick(bool endOfFrame) {
    // Held for the whole loop so that routines or conditions calling Start or Stop cannot compact
    // entries_ and shift the indices.
    ++running_;
    // Routines started during the tick wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped) continue;
        Component* owner = entry.owner.Get();
        // Checked before Due, so a condition that captures its owner is not called after the owner
        // is gone.
        if (!owner || owner->IsDestroying()) {
            Stop(entry);
            continue;
        }
        if (Due(entry, endOfFrame)) Resume(entry);
    }
    --running_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!anyStopped_) return;
    anyStopped_ = false;
    // Frames are destroyed here, never while any routine is executing.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped; }),
                   entries_.end());
}

}  // namespace engine
