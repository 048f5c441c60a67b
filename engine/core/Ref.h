#pragma once
// Weak handles to engine objects and components. A handle holds a slot index and a generation; once the
// object is freed the slot's generation moves on, so a stale handle reads as empty and is never dereferenced.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Entity;

// The process-wide slot table behind every Ref. Main thread only.
class HandleTable {
public:
    static std::uint32_t Acquire(Entity* entity, std::uint32_t& generation);
    static void Release(std::uint32_t index);
    static Entity* Lookup(std::uint32_t index, std::uint32_t generation) {
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.entity : nullptr;
    }

private:
    struct Slot {
        Entity* entity = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot> slots_;
    static std::vector<std::uint32_t> free_;
};

// Base of everything a Ref can point at: scene objects and components.
class Entity {
public:
    Entity() { slot_ = HandleTable::Acquire(this, generation_); }
    virtual ~Entity() { HandleTable::Release(slot_); }
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index_ = static_cast<const Entity*>(target)->Slot();
            generation_ = static_cast<const Entity*>(target)->Generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(HandleTable::Lookup(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { generation_ = 0; }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
