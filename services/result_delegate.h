#pragma once
// A multicast list of one-bool result listeners. Listeners run in the order they were added, on a
// snapshot, so a listener may remove itself while it is told; raising an empty list does nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"

class ResultDelegate {
public:
    using Handler = std::function<void(bool)>;

    ae::EventToken Subscribe(Handler h);
    void Unsubscribe(ae::EventToken token);
    void Raise(bool value) const;
    // Tells one listener only, if it is still there.
    void RaiseTo(ae::EventToken token, bool value) const;
    // The listener added last, or 0.
    ae::EventToken Newest() const { return slots_.empty() ? 0 : slots_.back()->id; }
    bool Empty() const { return slots_.empty(); }
    std::size_t Count() const { return slots_.size(); }
    void Clear();

private:
    struct Slot {
        ae::EventToken id;
        Handler fn;
        bool live;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    ae::EventToken next_ = 0;
};

using ClaimBoost = ResultDelegate;
using ClaimX3Reward = ResultDelegate;
using ClaimX2Reward = ResultDelegate;
using UnlockResultDelegate = ResultDelegate;
using TrialHeroes = ResultDelegate;
