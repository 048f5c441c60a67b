#include "engine/core/Invoker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Time.h"

namespace engine {

void Invoker::Add(Component& owner, std::string_view name, float delaySeconds, float repeatSeconds) {
    Entry entry;
    entry.owner = &owner;
    entry.name = std::string(name);
    entry.nextFrame = delaySeconds <= 0.0f;
    entry.dueSeconds = Time::SinceStart() + std::max(0.0f, delaySeconds);
    entry.repeatSeconds = repeatSeconds;
    entry.setFrame = Time::FrameCount();
    entries_.push_back(std::move(entry));
}

void Invoker::Cancel(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner.Get() == &owner) e.cancelled = true;
}

void Invoker::Cancel(const Component& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.owner.Get() == &owner && e.name == name) e.cancelled = true;
}

bool Invoker::IsInvoking(const Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner.Get() == &owner; });
}

bool Invoker::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner.Get() == &owner && e.name == name;
    });
}

void Invoker::Tick() {
    const std::uint64_t frame = Time::FrameCount();
    const double now = Time::SinceStart();
    // Entries added by the methods called here wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].setFrame >= frame) continue;
        Component* owner = entries_[i].owner.Get();
        if (!owner || owner->IsDestroying()) {
            entries_[i].cancelled = true;
            continue;
        }
        Entry& entry = entries_[i];
        if (!entry.nextFrame && now < entry.dueSeconds) continue;
        if (!entry.resolved) {
            entry.action = owner->Methods().FindAction(entry.name);
            entry.resolved = true;
        }
        if (entry.repeatSeconds > 0.0f) {
            entry.nextFrame = false;
            entry.dueSeconds = std::max(entry.dueSeconds, now - entry.repeatSeconds) + entry.repeatSeconds;
        } else {
            entry.cancelled = true;
        }
        // The call may add entries and so move the vector: nothing of it is held across the call.
        if (const auto* action = entry.action) {
            (*action)(*owner);
        } else {
            const std::string name = entry.name;
            owner->CallMethod(name);
        }
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
        entries_.end());
}

}  // namespace engine
