#pragma once
// Pays for a locked hero from a hero screen (the chooser, the gallery): coins or gems at once, or
// one rewarded video, whose answer comes later and names the hero it was asked for, so that a
// screen that has moved on to another hero still credits the right one.
#include <functional>

#include "data/entity_unlock.h"
#include "engine/core/event.h"

class Db;

class HeroUnlockRequest {
public:
    enum class Outcome { Nothing, Paid, Refused, VideoAsked };
    using VideoAnswer = std::function<void(int heroId, bool status)>;

    HeroUnlockRequest() = default;
    HeroUnlockRequest(const HeroUnlockRequest&) = delete;
    HeroUnlockRequest& operator=(const HeroUnlockRequest&) = delete;
    ~HeroUnlockRequest() { Cancel(); }

    // By the record's kind: coins or gems paid now (Paid or Refused), a video asked for (its answer
    // to onVideo, once), or Nothing (unlocked, Free, Spin, LoginGift, or a video already awaited).
    Outcome Unlock(Db& db, const EntityUnlock& record, VideoAnswer onVideo);
    bool waiting() const { return token_ != 0; }
    // Stops listening for the awaited answer.
    void Cancel();

private:
    ae::EventToken token_ = 0;
};
