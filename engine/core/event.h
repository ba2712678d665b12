#pragma once
// Multicast events with subscription tokens. Handlers run in subscription order on a snapshot,
// so a handler may remove itself (or add another) while the event is raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ae {

using EventToken = std::uint64_t;

template <class... Args>
class Subscription;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy (an object cloned from a template) starts with no listeners of its own.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    // A move takes the listeners along; subscriptions follow them.
    Event(Event&& o) noexcept : list_(std::exchange(o.list_, std::make_shared<List>())) {}
    Event& operator=(Event&& o) noexcept {
        if (this != &o) {
            Clear();
            list_ = std::exchange(o.list_, std::make_shared<List>());
        }
        return *this;
    }
    ~Event() { Clear(); }

    // An empty handler is ignored (token 0).
    EventToken Subscribe(Handler h) {
        if (!h) return 0;
        auto slot = std::make_shared<Slot>(Slot{++list_->next, std::move(h), true});
        list_->slots.push_back(slot);
        return slot->id;
    }
    void Unsubscribe(EventToken t) { list_->Remove(t); }
    // Removed handlers of the snapshot do not run any more.
    void Raise(Args... args) const {
        if (list_->slots.empty()) return;
        auto snapshot = list_->slots;
        for (auto& s : snapshot)
            if (s->live) s->fn(args...);
    }
    void Clear() {
        for (auto& s : list_->slots) s->live = false;
        list_->slots.clear();
    }
    bool Empty() const { return list_->slots.empty(); }
    std::size_t Count() const { return list_->slots.size(); }

private:
    struct Slot {
        EventToken id;
        Handler fn;
        bool live;
    };
    struct List {
        std::vector<std::shared_ptr<Slot>> slots;
        EventToken next = 0;
        void Remove(EventToken t) {
            for (auto it = slots.begin(); it != slots.end(); ++it)
                if ((*it)->id == t) {
                    (*it)->live = false;
                    slots.erase(it);
                    return;
                }
        }
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
    friend class Subscription<Args...>;
};

// Unsubscribes when it goes out of scope; harmless when the event is already gone.
template <class... Args>
class Subscription {
public:
    Subscription() = default;
    Subscription(Event<Args...>& e, typename Event<Args...>::Handler h)
        : list_(e.list_), tok_(e.Subscribe(std::move(h))) {}
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), tok_(std::exchange(o.tok_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            list_ = std::move(o.list_);
            tok_ = std::exchange(o.tok_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (auto l = list_.lock()) l->Remove(tok_);
        list_.reset();
        tok_ = 0;
    }

private:
    std::weak_ptr<typename Event<Args...>::List> list_;
    EventToken tok_ = 0;
};

}  // namespace ae
