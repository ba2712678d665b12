/*
 * Stores the attacker's values exactly as given; the direction is not normalised and nothing is
 * clamped.
 */
#include "battle/fighter/hit_info.h"

HitInfo::HitInfo(float damage_, ae::Vec2 director_, int hitType_, float magnitude_, float duration_, float delay_,
                 AttackType attackType_)
    : damage(damage_),
      director(director_),
      hitType(hitType_),
      magnitude(magnitude_),
      duration(duration_),
      delay(delay_),
      attackType(attackType_) {}
