#pragma once
// A multicast event: handlers subscribe once (at set-up) and are raised in subscription order.
// Raising allocates nothing. Handlers may subscribe or unsubscribe (themselves included) while
// the event is being raised: removals take effect at once, additions from the next raise.
// Copying an object copies no subscribers: subscriptions are run-time wiring, not content.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ok {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) = delete;
    Event& operator=(Event&&) = delete;

    // Returns the subscription id (never 0) to pass to Remove.
    int Add(Handler handler) {
        const int id = ++lastId_;
        (raising_ > 0 ? pending_ : handlers_).push_back({id, std::move(handler)});
        return id;
    }

    void Remove(int id) {
        if (id == 0) return;
        for (auto* list : {&handlers_, &pending_}) {
            for (auto& entry : *list) {
                if (entry.id == id) {
                    entry.id = 0;
                    dirty_ = true;
                }
            }
        }
        if (raising_ == 0) Compact();
    }

    void Clear() {
        for (auto& entry : handlers_) entry.id = 0;
        for (auto& entry : pending_) entry.id = 0;
        dirty_ = true;
        if (raising_ == 0) Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : handlers_) n += entry.id != 0 ? 1 : 0;
        for (const auto& entry : pending_) n += entry.id != 0 ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        ++raising_;
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (handlers_[i].id != 0 && handlers_[i].fn) handlers_[i].fn(args...);
        }
        if (--raising_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };

    void Compact() {
        if (dirty_) {
            std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
            std::erase_if(pending_, [](const Entry& e) { return e.id == 0; });
            dirty_ = false;
        }
        if (!pending_.empty()) {
            for (auto& entry : pending_) handlers_.push_back(std::move(entry));
            pending_.clear();
        }
    }

    std::vector<Entry> handlers_;
    std::vector<Entry> pending_;
    int lastId_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace ok
