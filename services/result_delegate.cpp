/*
 * Stores listeners in shared slots whose live flag lets a removal take effect even during a
 * running Raise.
 */
#include "services/result_delegate.h"

ae::EventToken ResultDelegate::Subscribe(Handler h) {
    // Tokens start at 1, which leaves 0 to mean no listener.
    slots_.push_back(std::make_shared<Slot>(Slot{++next_, std::move(h), true}));
    return next_;
}

void ResultDelegate::Unsubscribe(ae::EventToken token) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it)
        if ((*it)->id == token) {
            (*it)->live = false;
            slots_.erase(it);
            return;
        }
}

void ResultDelegate::Raise(bool value) const {
    if (slots_.empty()) return;
    // Listeners added during the loop wait for the next Raise.
    auto snapshot = slots_;
    for (auto& s : snapshot)
        if (s->live && s->fn) s->fn(value);
}

void ResultDelegate::RaiseTo(ae::EventToken token, bool value) const {
    for (auto& s : slots_)
        if (s->id == token) {
            // The copy keeps the slot alive if its listener unsubscribes itself, which erases s.
            auto keep = s;
            if (keep->live && keep->fn) keep->fn(value);
            return;
        }
}

void ResultDelegate::Clear() {
    for (auto& s : slots_) s->live = false;
    slots_.clear();
}
