#pragma once
// The handler of every back, confirm, cancel and popup-button action: a list of parameterless actions run in
// order, combined with + and +=. Actions carry a name (a hub operation's method name, or "" for a lambda) so
// that a popup can take its own step out of the back action again and the stage map can tell how it was
// reached.
//     backAction = MenuController::EmptyDelegate(this, "BackGarage");
//     backAction += [] { ... };
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EmptyDelegate {
public:
    EmptyDelegate() = default;
    // A nameless action.
    EmptyDelegate(std::function<void()> action) {
        if (action) actions_.push_back({{}, std::move(action)});
    }
    // A method of target's method table; it does nothing once target is gone.
    EmptyDelegate(engine::Component* target, std::string methodName) {
        engine::Ref<engine::Component> ref(target);
        std::string name = methodName;
        actions_.push_back({std::move(methodName), [ref, name] {
                                if (engine::Component* c = ref.Get()) c->CallMethod(name);
                            }});
    }

    explicit operator bool() const { return !actions_.empty(); }
    bool Contains(std::string_view name) const {
        for (const Entry& e : actions_)
            if (!name.empty() && e.name == name) return true;
        return false;
    }
    // Removes the last action of that name (a C# delegate's -=).
    void Remove(std::string_view name) {
        for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
            if (it->name == name) {
                actions_.erase(std::next(it).base());
                return;
            }
    }

    // Runs a copy, so an action may replace the delegate it is called from.
    void operator()() const {
        const std::vector<Entry> copy = actions_;
        for (const Entry& e : copy)
            e.action();
    }

    EmptyDelegate& operator+=(const EmptyDelegate& other) {
        actions_.insert(actions_.end(), other.actions_.begin(), other.actions_.end());
        return *this;
    }
    friend EmptyDelegate operator+(EmptyDelegate a, const EmptyDelegate& b) { return a += b; }

private:
    struct Entry {
        std::string name;
        std::function<void()> action;
    };
    std::vector<Entry> actions_;
};
