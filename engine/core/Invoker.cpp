/*
 * Runs component methods by name at a due time. Add puts an entry in a slot, links it into its
 * owner's chain and appends it to the firing order; Tick walks that order once a frame and calls
 * what is due. Cancelling, or firing a call that doesn't repeat, only marks the entry, and Sweep
 * frees marked ones at the end of Tick. Slots and positions therefore stay valid while called
 * methods add or cancel entries.
 */
#include "engine/core/Invoker.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Time.h"

namespace engine {

const std::string& Invoker::Keep(std::string_view name) {
    // The returned reference stays good for as long as the set holds the name: rehashing moves no
    // elements, and names are never erased.
    if (auto found = names_.find(name); found != names_.end()) return *found;
    return *names_.emplace(name).first;
}

Invoker::Slot Invoker::FirstOf(const Component& owner) const {
    const auto chain = chains_.find(&owner);
    return chain == chains_.end() ? kNoSlot : chain->second;
}

template <class Visit>
void Invoker::ForEachOf(const Component& owner, Visit visit) const {
    // A chain may still hold entries of a freed component that had this address: the Ref tells them apart.
    for (Slot slot = FirstOf(owner); slot != kNoSlot; slot = slots_[slot].nextOfOwner) {
        const Entry& entry = slots_[slot];
        if (!entry.cancelled && entry.owner.Get() == &owner && !visit(slot)) return;
    }
}

void Invoker::MarkCancelled(Entry& entry) {
    entry.cancelled = true;
    anyCancelled_ = true;
}

void Invoker::Add(Component& owner, std::string_view name, float delaySeconds, float repeatSeconds) {
    Slot slot;
    if (freeSlots_.empty()) {
        slot = static_cast<Slot>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        // A reused slot must lose its old cancelled and resolved flags and its old chain link.
        slots_[slot] = Entry{};
    }
    Entry& entry = slots_[slot];
    entry.owner = &owner;
    entry.key = &owner;
    entry.name = &Keep(name);
    entry.dueSeconds = Time::SinceStart() + std::max(0.0f, delaySeconds);
    entry.repeatSeconds = repeatSeconds;
    entry.setFrame = Time::FrameCount();
    auto [chain, made] = chains_.try_emplace(&owner, slot);
    if (!made) {
        // New entries go to the head of the chain, so a chain runs newest first, unlike the firing
        // order.
        entry.nextOfOwner = chain->second;
        chain->second = slot;
    }
    const bool nextFrame = delaySeconds <= 0.0f;
    order_.push_back({nextFrame ? -std::numeric_limits<double>::infinity() : entry.dueSeconds, slot});
}

void Invoker::Cancel(const Component& owner) {
    ForEachOf(owner, [&](Slot slot) {
        MarkCancelled(slots_[slot]);
        return true;
    });
}

void Invoker::Cancel(const Component& owner, std::string_view name) {
    ForEachOf(owner, [&](Slot slot) {
        if (*slots_[slot].name == name) MarkCancelled(slots_[slot]);
        return true;
    });
}

bool Invoker::IsInvoking(const Component& owner) const {
    bool found = false;
    ForEachOf(owner, [&](Slot) {
        found = true;
        return false;
    });
    return found;
}

bool Invoker::IsInvoking(const Component& owner, std::string_view name) const {
    bool found = false;
    ForEachOf(owner, [&](Slot slot) {
        // Returning false at the first match ends the walk.
        found = *slots_[slot].name == name;
        return !found;
    });
    return found;
}

void Invoker::Tick() {
    const std::uint64_t frame = Time::FrameCount();
    const double now = Time::SinceStart();
    // Entries added by the methods called here wait for the next frame.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh on each pass, because a called method may add an entry and reallocate the
        // order.
        if (now < order_[i].dueSeconds) continue;
        Entry& entry = slots_[order_[i].slot];
        // An entry set during this frame waits for a later one, even if its time has already come.
        if (entry.cancelled || entry.setFrame >= frame) continue;
        Component* owner = entry.owner.Get();
        if (!owner || owner->IsDestroying()) {
            MarkCancelled(entry);
            continue;
        }
        if (!entry.resolved) {
            entry.action = owner->Methods().FindAction(*entry.name);
            entry.resolved = true;
        }
        if (entry.repeatSeconds > 0.0f) {
            // Keeps the rhythm without piling up missed calls. With a repeat of 0.5, due at 1.0
            // and run at 1.01, the next is due at 1.5; run late at 3.2, it is due at 3.2 again, so
            // one catch-up call follows on the next frame.
            entry.dueSeconds = std::max(entry.dueSeconds, now - entry.repeatSeconds) + entry.repeatSeconds;
            order_[i].dueSeconds = entry.dueSeconds;
        } else {
            // Marked before the call, so the method sees itself as no longer pending and may
            // schedule itself again.
            MarkCancelled(entry);
        }
        // The call may add entries and so move the slots: nothing of them is held across the call.
        if (const auto* action = entry.action) {
            (*action)(*owner);
        } else {
            owner->CallMethod(*entry.name);
        }
    }
    if (anyCancelled_) Sweep();
}

void Invoker::Sweep() {
    anyCancelled_ = false;
    std::erase_if(order_, [&](const Pending& pending) {
        const Slot slot = pending.slot;
        const Entry& entry = slots_[slot];
        if (!entry.cancelled) return false;
        const auto chain = chains_.find(entry.key);
        // Walks the links themselves rather than the entries, so removing the head of a chain
        // needs no special case.
        Slot* link = &chain->second;
        while (*link != slot)
            link = &slots_[*link].nextOfOwner;
        *link = entry.nextOfOwner;
        if (chain->second == kNoSlot) chains_.erase(chain);
        freeSlots_.push_back(slot);
        return true;
    });
}

}  // namespace engine
