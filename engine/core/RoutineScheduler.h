#pragma once
// Runs the routines of all components: resumes each when its wait is over, ends it with its owner.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Object;

class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    void Stop(const Component& owner, std::string_view name);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    // Stops every routine whose owner belongs to the object (deactivation, destruction).
    void StopAllOn(const Object& object);

    // The frame's routine step; endOfFrame selects the routines waiting for the end of the frame.
    void Tick(bool endOfFrame);
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        Routine root;
        // Kept in the entry to save a lookup per frame; handles see it through the entry's control block.
        RoutineState state;
        bool stopped = false;
    };
    bool Due(const Entry& entry, bool endOfFrame) const;
    void Resume(Entry& entry);
    void Stop(Entry& entry);
    void Compact();

    std::vector<std::shared_ptr<Entry>> entries_;
    int running_ = 0;
    bool anyStopped_ = false;
};

}  // namespace engine
