#pragma once
// Timed invocations of component methods by name, on scaled time. A delay of 0 fires on the next frame
// even at time scale 0; other delays wait for scaled time to pass. Due invocations fire in the order they
// were added.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

class Invoker {
public:
    void Add(Component& owner, std::string_view name, float delaySeconds, float repeatSeconds);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(const Component& owner, std::string_view name) const;
    void Tick();

private:
    using Slot = std::uint32_t;
    static constexpr Slot kNoSlot = UINT32_MAX;

    struct Entry {
        Ref<Component> owner;
        // The owner's address, the key of its chain; never dereferenced (the Ref says whether it lives).
        const Component* key = nullptr;
        const std::string* name = nullptr;
        double dueSeconds = 0.0;
        float repeatSeconds = 0.0f;
        bool cancelled = false;
        std::uint64_t setFrame = 0;
        // The owner's method, looked up by name once, at the first call.
        bool resolved = false;
        const std::function<void(Component&)>* action = nullptr;
        // The next entry of the same owner.
        Slot nextOfOwner = kNoSlot;
    };

    // Names are asked for by text every time (CancelInvoke("Blink")) but kept once: entries point at them.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    const std::string& Keep(std::string_view name);

    // The first entry of an owner's chain, or kNoSlot. The game asks about one component at a time (is it
    // invoking "RestartCar", cancel its "Blink"), so the question goes to that component's few entries.
    Slot FirstOf(const Component& owner) const;
    template <class Visit>
    void ForEachOf(const Component& owner, Visit visit) const;
    void MarkCancelled(Entry& entry);
    // Frees the cancelled entries and unlinks them from their owners' chains.
    void Sweep();

    std::vector<Entry> slots_;
    std::vector<Slot> freeSlots_;
    // Live entries in the order they were added: the order in which due ones fire. Each frame looks at
    // every entry, most of them not yet due, so the time each waits for is kept here, beside its place.
    struct Pending {
        // -infinity for a call due at the next frame whatever the time.
        double dueSeconds;
        Slot slot;
    };
    std::vector<Pending> order_;
    std::unordered_map<const Component*, Slot> chains_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
    bool anyCancelled_ = false;
};

}  // namespace engine
