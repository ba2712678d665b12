#pragma once
// The hit message: written by an attacker into the defender's pending-hit slot.
#include <memory>

#include "battle/fighter/fighter_types.h"
#include "engine/core/math.h"

class HitInfo {
public:
    // Nothing pending (hitType -1); storing one in the slot discards a pending hit.
    HitInfo() = default;
    HitInfo(float damage, ae::Vec2 director, int hitType, float magnitude, float duration, float delay,
            AttackType attackType);

    static constexpr int kNone = -1;
    static constexpr int kHeavy = 4;
    static constexpr int kNoAnim = 666;

    float damage = 0;
    ae::Vec2 director{0, 0};  // knock-back direction, used with its own length
    int hitType = kNone;      // -1 none; 0..4 hit animation (4 heavy); 666 no hit animation
    float magnitude = 0;      // start speed of the push, falling linearly to 0 over duration
    float duration = 0;
    float delay = 0;  // from the hit animation to the push
    AttackType attackType = AttackType::Normal;

    bool pending() const { return hitType != kNone; }
};

// Records are shared: the slot and the hit being played hold them by reference.
using HitInfoRef = std::shared_ptr<HitInfo>;

inline HitInfoRef NewHit() { return std::make_shared<HitInfo>(); }
inline HitInfoRef NewHit(float damage, ae::Vec2 director, int hitType, float magnitude, float duration, float delay,
                         AttackType attackType) {
    return std::make_shared<HitInfo>(damage, director, hitType, magnitude, duration, delay, attackType);
}
