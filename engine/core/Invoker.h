#pragma once
// Timed invocations of component methods by name, on scaled time. A delay of 0 fires on the next frame
// even at time scale 0; other delays wait for scaled time to pass.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
    struct Entry {
        Ref<Component> owner;
        std::string name;
        double dueSeconds = 0.0;
        float repeatSeconds = 0.0f;
        bool nextFrame = false;
        std::uint64_t setFrame = 0;
        bool cancelled = false;
        // The owner's method, looked up by name once, at the first call.
        bool resolved = false;
        const std::function<void(Component&)>* action = nullptr;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
