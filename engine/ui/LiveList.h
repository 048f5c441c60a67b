#pragma once
// Components of one kind in creation order, for a backend to walk. Entries are weak handles, so a freed
// component drops out by itself; the list is compacted as it is read and as it grows.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class LiveList {
public:
    static void Add(T* item) {
        auto& list = Entries();
        if (list.size() >= PruneAt()) {
            Compact();
            PruneAt() = list.size() * 2 + 64;
        }
        list.push_back(Ref<T>(item));
    }

    // Every live one (active or not), oldest first.
    static std::vector<T*> Live() {
        Compact();
        std::vector<T*> found;
        for (const auto& ref : Entries())
            found.push_back(ref.Get());
        return found;
    }

private:
    static void Compact() {
        auto& list = Entries();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].Get()) list[kept++] = list[i];
        list.resize(kept);
    }
    static std::vector<Ref<T>>& Entries() {
        static std::vector<Ref<T>> entries;
        return entries;
    }
    static std::size_t& PruneAt() {
        static std::size_t at = 64;
        return at;
    }
};

}  // namespace engine
