#pragma once
// The components of one kind that are enabled on active objects, kept in creation order, so a backend walks
// renderers and cameras in the same order on every run. Components join in OnEnable and leave in OnDisable.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Registry {
public:
    void Add(T& item) {
        items_.insert(std::upper_bound(items_.begin(), items_.end(), &item, Before), &item);
    }
    // Sequences are unique and the list is sorted by them: the item is found by halving.
    void Remove(T& item) {
        const auto at = std::lower_bound(items_.begin(), items_.end(), &item, Before);
        if (at != items_.end() && *at == &item) items_.erase(at);
    }
    const std::vector<T*>& Items() const { return items_; }

private:
    static bool Before(const T* a, const T* b) { return a->Sequence() < b->Sequence(); }

    std::vector<T*> items_;
};

}  // namespace engine
