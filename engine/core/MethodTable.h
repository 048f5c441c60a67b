#pragma once
// Methods of a component type that buttons, timed invocations and routine starts reach by name. Each type
// keeps one table beside its class:
//     const engine::MethodTable& Loader::Methods() const {
//         static const auto table = engine::MethodTable::Of<Loader>({{"Load", &Loader::Load}});
//         return table;
//     }
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

template <class T>
struct MethodEntry {
    std::string_view name;
    void (T::*action)() = nullptr;
    Routine (T::*routine)() = nullptr;

    MethodEntry(std::string_view n, void (T::*a)()) : name(n), action(a) {}
    MethodEntry(std::string_view n, Routine (T::*r)()) : name(n), routine(r) {}
};

class MethodTable {
public:
    MethodTable() = default;

    // A derived type passes its base's table, so inherited methods stay reachable.
    template <class T>
    static MethodTable Of(std::initializer_list<MethodEntry<T>> entries, const MethodTable* base = nullptr) {
        MethodTable table;
        table.base_ = base;
        for (const auto& e : entries) {
            Method m;
            m.name = std::string(e.name);
            if (e.action) {
                auto action = e.action;
                m.action = [action](Component& c) { (static_cast<T&>(c).*action)(); };
            } else {
                auto routine = e.routine;
                m.routine = [routine](Component& c) { return (static_cast<T&>(c).*routine)(); };
            }
            table.methods_.push_back(std::move(m));
        }
        return table;
    }

    // Runs a plain method, or starts nothing and returns false for an unknown name or a routine.
    bool Call(Component& target, std::string_view name) const {
        const Method* m = Find(name);
        if (!m || !m->action) return false;
        m->action(target);
        return true;
    }

    std::optional<Routine> MakeRoutine(Component& target, std::string_view name) const {
        const Method* m = Find(name);
        if (!m || !m->routine) return std::nullopt;
        return m->routine(target);
    }

    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    using Action = std::function<void(Component&)>;
    // The plain method of that name, or null. It lives as long as the table, which is its type's own.
    const Action* FindAction(std::string_view name) const {
        const Method* m = Find(name);
        return m && m->action ? &m->action : nullptr;
    }

private:
    struct Method {
        std::string name;
        std::function<void(Component&)> action;
        std::function<Routine(Component&)> routine;
    };
    const Method* Find(std::string_view name) const {
        for (const Method& m : methods_)
            if (m.name == name) return &m;
        return base_ ? base_->Find(name) : nullptr;
    }

    std::vector<Method> methods_;
    const MethodTable* base_ = nullptr;
};

}  // namespace engine
