#pragma once
// A multicast event whose handler list is immutable: subscribing and unsubscribing build a new list and
// publish it with compare-and-swap, retrying when another thread won. A raise reads the list once, so a
// handler may unsubscribe itself (or others) while the event is being raised.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    // Identifies a subscription; a key given by the subscriber (its own address, say) or a fresh one.
    using Key = const void*;

    Key Subscribe(Handler handler) {
        Key key = reinterpret_cast<Key>(nextKey_.fetch_add(1) * 2 + 1);
        Subscribe(key, std::move(handler));
        return key;
    }

    void Subscribe(Key key, Handler handler) {
        auto entry = std::make_shared<const Entry>(Entry{key, std::move(handler)});
        Update([&](List& list) { list.push_back(entry); });
    }

    // Removes the last subscription with this key, as removing a delegate does.
    void Unsubscribe(Key key) {
        Update([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if ((*it)->key == key) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    void Clear() { handlers_.store(nullptr); }

    void Raise(Args... args) const {
        auto snapshot = handlers_.load();
        if (!snapshot) return;
        for (const auto& entry : *snapshot)
            entry->handler(args...);
    }

    bool HasSubscribers() const {
        auto snapshot = handlers_.load();
        return snapshot && !snapshot->empty();
    }

private:
    struct Entry {
        Key key;
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    template <class Change>
    void Update(Change change) {
        auto current = handlers_.load();
        while (true) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            std::shared_ptr<const List> published = next->empty() ? nullptr : std::move(next);
            if (handlers_.compare_exchange_weak(current, published)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
    inline static std::atomic<std::uintptr_t> nextKey_{1};
};

}  // namespace engine
