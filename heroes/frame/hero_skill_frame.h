#pragma once
// The building blocks every scripted hero body puts its skills 2 and 3 together from: the skill
// entry, the standard skill-2 and skill-3 routines, the standard spawn, the actions of a combo
// series with the two-hit and four-hit series, hit effects on the opponent, the sounds (each
// step tests for a missing bank or battle sound controller), the shakes, and the timed and
// immediate completions.
//
// A hero body derives from CoreControllerV3 and calls these from its overrides, handing over the
// parts of itself a block works on (its routine handles, its list of skill objects). Routines
// are built here and started by the body on itself, so they end with it:
//
//   void LaunchSkill2() override {
//       HeroSkillFrame::LaunchSkill2(*this, actionTracker, animTracker);
//   }
//   ae::Routine LaunchSkill2Coroutine() override { return HeroSkillFrame::StandardSkill2(*this, 0.35f, 0.2f); }
//   void StartSkill2() override { HeroSkillFrame::StandardSpawn(*this, HeroSkillFrame::Kind::Skill2); }
//   void OnSkill2CollisionTarget(SkillV3* s) override {
//       StartCoroutine(HeroSkillFrame::TwoHitSeries(*this, s, HeroSkillFrame::Kind::Skill2, {0.15f, 0.7f, 23, 0.2f}));
//       HeroSkillFrame::ShakeSkillHit();
//   }
//
// A group of hero bodies registers its classes from its own file (heroes/frame/hero_group.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/fighter_types.h"
#include "battle/fighter/held_effect.h"
#include "engine/core/world.h"

class SkillV3;

class HeroSkillFrame {
public:
    // Which skill a series belongs to: its hit-effect template and its hit sounds.
    enum class Kind { Skill2, Skill3 };

    // Whether the skill entry ends by setting the own flag (the whole entry) or stops after
    // starting the two routines (its first three steps, as the base body's entry does).
    enum class Flag { Set, Leave };

    // ---- the skill entry: stops the body's action and animation routines, starts the animation
    // controller's charge routine into animTracker and the body's own skill routine into
    // actionTracker, then sets the own flag (skill 2: BUFF; skill 3: inputSkill3).
    static void LaunchSkill2(CoreControllerV3& body, ae::RoutineHandle& actionTracker,
                             ae::RoutineHandle& animTracker, Flag flag = Flag::Set);
    static void LaunchSkill3(CoreControllerV3& body, ae::RoutineHandle& actionTracker,
                             ae::RoutineHandle& animTracker, Flag flag = Flag::Set);

    // ---- the standard skill-2 routine: threat on the opponent and charge sound, wait the buff
    // time; LAUNCH, wait launchLead; threat off and the spawn (StartSkill2), wait the launch time
    // less endLead; the cast ends (EndSkill2, NONE).
    static ae::Routine StandardSkill2(CoreControllerV3& body, float launchLead, float endLead);

    // The standard skill-3 routine and the ways bodies vary it.
    struct Skill3Shape {
        float closeUpExtra = 0.1f;  // the close-up lasts the buff time plus this
        float afterCloseUp = 0.3f;  // from the end of the close-up to the spawn
        float endLead = 0.4f;       // the wait after the spawn is the launch time less this
        std::optional<float> tail = 0.1f;  // a last wait before the end, when there is one
        bool openWithSkill2Sound = false;  // the opening sound is skill-2 sound 0, not skill-3 sound 0
        bool holdThreatToEnd = false;      // the opponent's threat flag is cleared in the last step
    };
    // Launch shake; threat on the opponent, which is hidden and held; the close-up and the opening
    // sound; wait. The opponent shown, the close-up off, the threat off; wait. The spawn
    // (StartSkill3); wait; [wait]. EndSkill3 and inputSkill3 false.
    static ae::Routine StandardSkill3(CoreControllerV3& body, Skill3Shape shape);
    static ae::Routine StandardSkill3(CoreControllerV3& body) { return StandardSkill3(body, Skill3Shape{}); }

    // ---- the standard spawn: the skill's template (skill2Pbs / skill3Pbs) from the skill pool at
    // the skill's anchor (or the given one), turned along the aim, with this body as author and
    // the opponent's body tag as target, launched and listed. nullptr when nothing spawned.
    static SkillV3* StandardSpawn(CoreControllerV3& body, Kind kind, ae::GameObject* anchor = nullptr);

    // ---- the actions of a combo series
    // Writes into the opponent's pending-hit slot: damage k × the own controller's power now, along
    // its unit vector to the opponent now. Replaces a hit the opponent has not taken yet.
    static void Hit(CoreControllerV3& body, float k, int hitType, float magnitude, float duration, float delay,
                    AttackType attackType = AttackType::Normal);
    static void LightHit(CoreControllerV3& body, float k, int hitType) { Hit(body, k, hitType, 0.2f, 0.5f, 0); }
    static void Finisher(CoreControllerV3& body, float k, float magnitude, float delay) {
        Hit(body, k, HitInfo::kHeavy, magnitude, 0.75f, delay);
    }

    // A hit effect taken from the skill pool; returned only while it is still the one handed out.
    using Effect = ::HeldEffect::Effect;
    // The skill's hit effect (effHitSkill2 / effHitSkill3, or the given template) at the opponent
    // body, playing.
    static Effect EffectAtOpponent(CoreControllerV3& body, Kind kind);
    static Effect EffectAtOpponent(CoreControllerV3& body, const CoreControllerV3::Template& templ);
    // The effect template at pos, playing.
    static Effect EffectAt(const CoreControllerV3::Template& templ, ae::Vec2 pos) { return ::HeldEffect::At(templ, pos); }
    static void ReturnEffect(Effect& effect) { ::HeldEffect::Return(effect); }
    // The pooled object of t as it is handed out now (an empty effect without one).
    static Effect EffectOf(ae::Transform* t) { return ::HeldEffect::Of(t); }
    // An effect a tracked routine holds across its waits.
    using HeldEffect = ::HeldEffect;

    // The bank's sounds: skill-2 sounds (play, stop), skill-3 sounds, and the hit sounds of a kind
    // (index 0 opens a series, 1 closes it). Nothing plays outside a running fight or with sound off.
    static void PlaySkill2Sound(CoreControllerV3& body, int id);
    static void StopSkill2Sound(CoreControllerV3& body, int id);
    static void PlaySkill3Sound(CoreControllerV3& body, int id);
    static void PlayHitSound(CoreControllerV3& body, Kind kind, int id);
    // The battle sound controller's attack and combo sounds (silent without one).
    static void PlayAttackSound(int id);
    static void PlayComboSound(int id);

    // A hit sound of a series: which skill's bank entry and its index.
    struct Sound {
        Kind kind;
        int id;
    };
    static void Play(CoreControllerV3& body, Sound sound) { PlayHitSound(body, sound.kind, sound.id); }

    // The camera's "SkillHit" preset; a named preset (the skill launch without a name does nothing).
    static void ShakeSkillHit();
    static void ShakeSkillLaunch(const std::string& preset);

    // The object that reported a contact, as a series holds it: completing it does nothing once it
    // went back to the pool (and perhaps out again, for another cast).
    struct Reporter {
        ae::Ref<SkillV3> object;
        std::uint32_t generation = 0;
        explicit Reporter(SkillV3* skill);
        // The body's own completion (CompleteSkill) of the object, while it is still this cast's.
        void Complete(CoreControllerV3& body) const;
    };

    // ---- the named series; the body starts them on itself and keeps no handle. The effects they
    // hold go back also when the body goes mid-series (a transformation replaces it).
    struct TwoHit {
        float k;      // the two light hits
        float K;      // the finisher
        float m;      // the finisher's knock-back
        float delay;  // the finisher's delay
        float waitBeforeComplete = 0;  // a wait between the second light hit and the completion
        bool completeFirst = false;    // the object is completed before the second light hit
    };
    // Opening sound, effect A, light hit (k, 0); 0.1 s. Light hit (k, 1), [wait,] the object
    // completed; 0.2 s. Effect A back, effect B, finisher (K, m, delay); 0.1 s. Opening sound;
    // 0.4 s. Effect B back.
    static ae::Routine TwoHitSeries(CoreControllerV3& body, SkillV3* skill, Kind kind, TwoHit values);

    struct FourHit {
        float k;     // the four light hits
        float K;     // the finisher
        float m;     // the finisher's knock-back
        float tail;  // from the closing sound to the effect's return
        // Variations some bodies make: the opening and closing sounds (default: entries 0 and 1 of
        // the sound kind), the effect's template (default: the series' hit effect), a "SkillHit"
        // shake before the opening sound.
        std::optional<Sound> open = std::nullopt;
        std::optional<Sound> close = std::nullopt;
        const CoreControllerV3::Template* effect = nullptr;
        bool shakeFirst = false;
    };
    // [Shake,] opening sound, effect, light hits (k, 0..3) 0.1, 0.1, 0.2 and 0.3 s apart; finisher
    // (K, m, 0); 0.1 s; closing sound; tail; the effect back. The object is left to its lifetime.
    // sounds names the skill whose hit sounds play (the series' own by default).
    static ae::Routine FourHitSeries(CoreControllerV3& body, Kind kind, FourHit values,
                                     std::optional<Kind> sounds = std::nullopt);

    // ---- completion
    // The immediate completion: out of the list and back to the pool at once (an object that did
    // not come from the pool is put away all the same).
    static void CompleteNow(std::vector<ae::Ref<SkillV3>>& activeSkills, SkillV3* skill);
    // The timed completion (the base body's): after the object's delay, out of the list and back.
    static void CompleteTimed(CoreControllerV3& body, SkillV3* skill) { body.CoreControllerV3::CompleteSkill(skill); }

    // The opponent's controller and body of a body; nullptr when there is none.
    static InputControllerV3* Opponent(const CoreControllerV3& body);
    static CoreControllerV3* OpponentBody(const CoreControllerV3& body);
};
