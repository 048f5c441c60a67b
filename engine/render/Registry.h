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
        const auto at = std::upper_bound(items_.begin(), items_.end(), &item, [](const T* a, const T* b) {
            return a->Sequence() < b->Sequence();
        });
        items_.insert(at, &item);
    }
    void Remove(T& item) { std::erase(items_, &item); }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
