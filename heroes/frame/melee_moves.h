#pragma once
// Moves the rush, teleport and cinematic heroes (25 to 30, 33, 37) share beside the skill frame:
// the close-up of an ultimate opened and closed in separate steps, a hit written with a given
// damage and direction, the body set down or rushed to a point kept inside the arena, the
// fighter's own effects moved and played, and the end of a cast.
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/fighter_types.h"
#include "engine/core/world.h"
#include "engine/fx/tweens.h"

namespace ae {
class ParticleSystem;
}

class MeleeMoves {
public:
    // The hold that keeps the opponent in its hit state without a hit animation.
    static constexpr int kHoldHit = 666;
    // How far from a wall or the ceiling a body is set down, and above a floor (standing height).
    static constexpr float kWallMargin = 1.f;
    static constexpr float kFloorMargin = CoreControllerV3::kGroundRay - 0.05f;

    // Launch shake without a preset; the opponent's skill-3 threat up, the opponent hidden and held;
    // the close-up; skill-3 sound 0 (skill-2 sound 0 with skill2Sound).
    static void OpenCloseUp(CoreControllerV3& body, bool skill2Sound = false);
    // The opponent's skill-3 threat down, the opponent shown, the close-up off.
    static void CloseCloseUp(CoreControllerV3& body);

    // The own controller's aim (x, y), and the opponent body's position (the body's own without one).
    static ae::Vec2 Aim(const CoreControllerV3& body);
    static ae::Vec2 OpponentPos(const CoreControllerV3& body);

    // Writes a hit into the opponent's pending-hit slot.
    static void WriteHit(CoreControllerV3& body, float damage, ae::Vec2 director, int hitType, float magnitude,
                         float duration, float delay, AttackType attackType);

    // target, or, when the arena's walls, floor or ceiling stand between inside and target, the
    // nearest point short of them (kept kWallMargin from walls and ceiling, kFloorMargin above a floor).
    static ae::Vec2 InArena(ae::Vec2 inside, ae::Vec2 target);
    // Sets the body at once at target, kept inside the arena as seen from the opponent.
    static void SetDown(CoreControllerV3& body, ae::Vec2 target);
    // Tweens the body to target (kept inside likewise) over duration; the tween runs on its own.
    static ae::Tween Rush(CoreControllerV3& body, ae::Vec2 target, float duration);

    // A fighter's own effect moved to pos (and played); nothing when it is unset.
    static void MoveEffect(ae::ParticleSystem* effect, ae::Vec2 pos);
    static void PlayAt(ae::ParticleSystem* effect, ae::Vec2 pos);
    static void PlayInPlace(ae::ParticleSystem* effect);
    // The "AttackHit" shake.
    static void ShakeHit();

    // The opponent as a series remembers it at its dash or teleport: its body and the aim then.
    // Where the body stands now (where it was last seen once it is gone, as after a transformation).
    struct Mark {
        ae::Ref<CoreControllerV3> target;
        ae::Vec2 d{0, 0};
        ae::Vec2 last{0, 0};
        ae::Vec2 Pos();
    };
    static Mark MarkOpponent(const CoreControllerV3& body);
    // The teleport: the body set down standOff short of the opponent along the aim.
    static Mark Teleport(CoreControllerV3& body, float standOff);
    // One blow of a series: effect moved onto the marked opponent; the hit along the marked aim;
    // the effect played; the "AttackHit" shake.
    static void Strike(CoreControllerV3& body, Mark& mark, ae::ParticleSystem* effect, float damage, int hitType,
                       float magnitude, float duration, float delay, AttackType attackType);

    // EndSkill2 and own state NONE; EndSkill3 and own inputSkill3 false.
    static void EndSkill2(CoreControllerV3& body);
    static void EndSkill3(CoreControllerV3& body);
};
