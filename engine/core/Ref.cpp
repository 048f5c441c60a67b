/*
 * Recycles slots for entities: the Entity constructor acquires one and the destructor releases it.
 * Freed indices are reused last in, first out, so the generation, bumped on release, is what
 * separates a stale handle from the slot's next occupant.
 */
#include "engine/core/Ref.h"

namespace engine {

std::vector<HandleTable::Slot> HandleTable::slots_;
std::vector<std::uint32_t> HandleTable::free_;

std::uint32_t HandleTable::Acquire(Entity* entity, std::uint32_t& generation) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].entity = entity;
    generation = slots_[index].generation;
    return index;
}

void HandleTable::Release(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.entity = nullptr;
    // Generation 0 means "empty handle", so skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
}

}  // namespace engine
