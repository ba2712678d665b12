#pragma once
// The fighter body: carries out what its controller decides. It moves and turns the fighter, runs
// dashes, swings, skills and hit reactions as routines and tweens, spawns pooled skill objects and
// effects, and tells its animation controller what to show. Hero bodies derive from it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/fighter/fighter_types.h"
#include "battle/fighter/held_effect.h"
#include "battle/fighter/hero_extras.h"
#include "battle/fighter/hit_info.h"
#include "engine/core/world.h"

class AnimControllerV3;
class FighterSign;
class HeroSoundCtrl;
class InputControllerV3;
class SkillV3;

class CoreControllerV3 : public ae::Behaviour {
public:
    // A template builder; the pool knows a template by the builder's address, so it is shared.
    using Template = std::shared_ptr<const ae::Prefab>;

    CoreControllerV3();
    ~CoreControllerV3() override;

    // The pool every skill object and hit effect comes from.
    static constexpr const char* kSkillPool = "PlayerSkillPool";

    // ---- virtual operations
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void OnSkill1CollisionTarget(SkillV3* skill1);
    virtual void OnSkill1CollisionSkill(SkillV3* skill1);
    virtual void CompleteSkill(SkillV3* skill);
    virtual void CompleteSkill2(SkillV3* skill2);
    virtual void CompleteSkill3(SkillV3* skill3);
    virtual void CompleteWinSkill2(SkillV3* skill2);
    virtual void CompleteLostSkill2(SkillV3* skill2);
    virtual ae::Routine CompleteSkillCoroutine(SkillV3* skill);
    virtual void LaunchSkill2();
    virtual ae::Routine LaunchSkill2Coroutine();
    virtual void StartSkill2();
    virtual ae::Routine StartLaunchSkill2Coroutine();
    virtual void OnSkill2CollisionTarget(SkillV3* skill2);
    virtual void OnSkill2InteractTarget();
    virtual void OnSkill2CollisionSkill();
    virtual ae::Routine EndHitSkill2Coroutine(ae::Transform* effect);
    virtual void LaunchSkill3();
    virtual ae::Routine LaunchSkill3Coroutine();
    virtual void StartSkill3();
    virtual void OnSkill3CollisionTarget(SkillV3* skill3);
    virtual void OnSkill3CollisionSkill();
    virtual ae::Routine EndHitSkill3Coroutine(ae::Transform* effect);
    virtual void LaunchDefense();
    virtual void LaunchHitInDefense(AttackType attackType);
    virtual void EndDefense();
    virtual void LaunchHit();
    virtual void EndHit();
    virtual ae::Routine LaunchHitCoroutine(HitInfoRef hitInfo);
    virtual void LaunchMoveHit();
    virtual ae::Routine LaunchMoveHitCoroutine();
    virtual void LaunchTransform();
    virtual void Pause();
    virtual void Play();
    virtual void Explosion(ae::Vec2 position);

    // ---- sensing and facing
    void AutoSensor();
    void AutoRotation();
    void RotateCorrectPositionV2(ae::Vec2 direction);
    void RotateCorrectHitPosition(ae::Vec2 direction);
    // Degrees about z that lean the fighter toward direction (0 for a level or zero direction).
    static float LeanAngle(ae::Vec2 direction);

    // ---- idle, charge, movement
    void LaunchIdle();
    void LaunchIdleOnGround();
    void LaunchIdleDefense();
    void LaunchBuffKi();
    void EndBuffKi();
    void LaunchMovement(ae::Vec2 inputMove);
    void EndMovement();
    int CheckMoveForward(ae::Vec2 inputMovement) const;

    // ---- looks
    void HideAnim();
    void ShowAnim();
    void ShowSign();
    void HideSign();
    void SetPlayerSign();
    void SetEnemySign();
    void Flip();
    void ShowDebugRay();

    // ---- combo, flash, defense, hits
    void LaunchAttack(int attackId);
    void StopAttackMove();
    void PlayEffHitAttack(float delay);
    void LaunchFlash();
    void EndFlash();
    void CancelFlash();

    // ---- skills, transformation, end of fight
    void LaunchSkill1();
    void StartSkill1();
    void CancelSkill1();
    void CancelSkill2();
    void CancelSkill3();
    void HideAllActiveSkill();
    void ForceAllCoroutine();
    void LaunchTransformedEff();
    void LaunchWin();
    void LaunchLoss();
    bool SensorLoss() const;

    // The standard spawn of a hero's skill-2 or skill-3 object: from the pool at the anchor, turned
    // toward the opponent (and by 180 degrees when that is to the left), with this body as author
    // and the opponent's body tag as target, launched and listed. nullptr when nothing spawned.
    SkillV3* SpawnSkill(const Template& templ, ae::GameObject* anchor);

    // Stops a routine of this body; an empty or finished handle does nothing.
    void StopTracker(ae::RoutineHandle& tracker);

    const std::array<float, 5>& attackTimes() const { return _attackTimes; }
    const std::array<float, 5>& attackSteps() const { return _attackSteps; }
    const std::array<float, 5>& attackEndTimes() const { return _attackEndTimes; }
    const std::array<float, 5>& attackHitSteps() const { return _attackHitSteps; }
    const std::array<float, 5>& attackHitDurations() const { return _attackHitDurations; }
    float allowNextAttackTime() const { return _allowNextAttackTime; }
    const std::vector<ae::Ref<SkillV3>>& activeSkillList() const { return activeSkills; }
    int moveForward() const { return isMoveForward; }

    // ---- fields
    bool ready = false;
    bool lifeReady = false;
    ae::Ref<InputControllerV3> inputCtrl;
    ae::Ref<AnimControllerV3> animCtrl;
    int heroId = 0;
    std::string heroName;
    int heroLvl = 0;
    float speed = 0;
    float power = 0;
    float maxKi = 0;
    float maxHp = 0;
    float crit = 0;
    bool hasTransform = false;
    int basicHeroId = -1;
    Skill2Type skill2Type = Skill2Type::ATTACK;
    bool isDefense = false;
    ae::Ref<HeroSoundCtrl> soundCtrl;
    std::array<int, 5> attackHitTypes{};
    float flashTime = 0;
    float flashStep = 0;
    ae::Ref<ae::GameObject> shieldObj;
    ae::Ref<FighterSign> sign;
    // Templates that the skill pool makes its objects from (skill objects and impact effects).
    Template effHitAttack;
    Template skill1Pbs;
    Template skill2Pbs;
    Template skill3Pbs;
    Template effHitSkill1;
    Template effHitSkill2;
    Template effHitSkill3;
    // What the hero asset gives beyond these fields, for the hero classes (hero_extras.h).
    HeroExtras extras;

    // Reach of the downward sensing rays: the floor (border) stops moving down and turns a push
    // down back up, the ground counts as standing on it. A knocked-out body falls until the floor
    // is as near as it is to a standing fighter, so it lies where the fighter stood.
    static constexpr float kBorderDownRay = 4.f;
    static constexpr float kGroundRay = 2.5f;
    static constexpr float kLossRay = kBorderDownRay;
    // No push, dash, step or fall carries the body lower than where its floor ray first touches
    // the floor (less this, so that the ray does touch it there).
    static constexpr float kFloorSlack = 0.001f;
    // to, raised where it lies lower than that; a body already lower is not lifted.
    ae::Vec2 AboveFloor(ae::Vec2 to) const;
    // Knock-out drop speed, units a second, and the longest drop before the fall ends anyway.
    static constexpr float kFallSpeed = 32.5f;
    static constexpr float kMaxFallTime = 2.f;

protected:
    // Kills the tweens on the body's own placement without completing them.
    void KillTweens();
    // Spawns a template from the skill pool; nullptr when the pool or the template is missing.
    ae::GameObject* SpawnFromPool(const Template& original, ae::Vec2 pos, float rot);
    // Returns a spawned object to the skill pool unless it was handed out again since spawn
    // (its generation changed) or the pool is gone.
    void ReturnToPool(ae::GameObject* obj, std::uint32_t generation);
    // Spawns an impact effect at pos, plays it and returns it to the pool after `after` seconds.
    void PlayEffectAt(const Template& templ, ae::Vec2 pos, float after);
    ae::Routine ReturnEffectCoroutine(HeldEffect::Effect effect, float after);
    // Lean of a direction in the same composition as the spawns (current x, y with the look's z, w).
    float SpawnRotation(ae::Vec2 direction) const;
    void RemoveActiveSkill(SkillV3* skill);
    void AddActiveSkill(SkillV3* skill);
    ae::Vec2 DirectionToTarget() const;

    std::array<float, 5> _attackTimes{};
    std::array<float, 5> _attackSteps{};
    std::array<float, 5> _attackEndTimes{};
    std::array<float, 5> _attackHitSteps{};
    std::array<float, 5> _attackHitDurations{};
    float _allowNextAttackTime = 0;
    std::vector<ae::Ref<SkillV3>> activeSkills;
    ae::RoutineHandle actionTracker;
    ae::RoutineHandle animTracker;
    ae::RoutineHandle skillTracker;
    ae::RoutineHandle hitEffTracker;

private:
    ae::Routine LaunchFlashCoroutine();
    ae::Routine LaunchHitCoroutineV2();
    ae::Routine LaunchSkill1Coroutine();
    ae::Routine PlayEffHitAttackCoroutine(float delay);
    ae::Routine LandingCoroutine();
    ae::Routine LaunchLossCoroutine();

    int isMoveForward = 0;
};
