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
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler h) {
        auto slot = std::make_shared<Slot>(Slot{++next_, std::move(h), true});
        slots_.push_back(slot);
        return slot->id;
    }
    void Unsubscribe(EventToken t) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if ((*it)->id == t) {
                (*it)->live = false;
                slots_.erase(it);
                return;
            }
    }
    // Removed handlers of the snapshot do not run any more.
    void Raise(Args... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (auto& s : snapshot)
            if (s->live) s->fn(args...);
    }
    void Clear() {
        for (auto& s : slots_) s->live = false;
        slots_.clear();
    }
    bool Empty() const { return slots_.empty(); }
    std::size_t Count() const { return slots_.size(); }

private:
    struct Slot {
        EventToken id;
        Handler fn;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    EventToken next_ = 0;
};

// Unsubscribes when it goes out of scope.
template <class... Args>
class Subscription {
public:
    Subscription() = default;
    Subscription(Event<Args...>& e, typename Event<Args...>::Handler h) : ev_(&e), tok_(e.Subscribe(std::move(h))) {}
    Subscription(Subscription&& o) noexcept : ev_(std::exchange(o.ev_, nullptr)), tok_(o.tok_) {}
    Subscription& operator=(Subscription&& o) noexcept {
        Reset();
        ev_ = std::exchange(o.ev_, nullptr);
        tok_ = o.tok_;
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (ev_) ev_->Unsubscribe(tok_);
        ev_ = nullptr;
    }

private:
    Event<Args...>* ev_ = nullptr;
    EventToken tok_ = 0;
};

}  // namespace ae
