#pragma once
// The per-fighter controller: HP and Ki, the blackboard that both fighters, their bodies and their
// machines read and write, and the pending-hit slot through which damage arrives.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/fighter/fighter_types.h"
#include "battle/fighter/hit_info.h"
#include "engine/core/event.h"
#include "engine/core/world.h"

class CoreControllerV3;
class HeroAsset;
class StateMachineV3;
class StateIdle;
class StateMovement;
class StateBuff;
class StateAttack;
class StateFlash;
class StateSkill1;
class StateSkill2;
class StateSkill3;
class StateDefense;
class StateHit;
class StateTransformer;
class StateWin;
class StateLost;

using OnKiChangeV3 = std::function<void(float currentKi, float maxKi)>;
using OnHpChangeV3 = std::function<void(float hp, float maxHp)>;

class InputControllerV3 : public ae::Behaviour {
public:
    InputControllerV3();
    ~InputControllerV3() override;

    // Ki prices and gates.
    static constexpr float kFlashKi = 40, kSkill1Ki = 20, kSkill2Ki = 100, kSkill3Ki = 180, kTransformKi = 200;

    // ---- virtual operations
    void Start() override;   // builds the machine and its states
    void Update() override;  // empty: each subclass has its own frame
    virtual void InstanceHeroPrefab(std::shared_ptr<const HeroAsset> heroPrefab);
    virtual void ReadyToPlay();
    virtual void PlayGame();
    virtual void QuitGame();
    virtual void LaunchIdle();
    virtual void LaunchIdleOnGround();
    virtual void LaunchMovement();
    virtual void EndMovement();
    virtual void LaunchAttack(int attackId);
    virtual void AllowNextAttack(int attackId);
    virtual void EndAttack();
    virtual void EndAttackComboNotify();
    virtual void LaunchBuffKi();
    virtual void EndBuffKi();
    virtual void LaunchFlash();
    virtual void EndFlash();
    virtual void EndFlashEff();
    virtual void LaunchSkill1();
    virtual void EndSkill1();
    virtual void LaunchSkill2();
    virtual void EndSkill2();
    virtual void LaunchSkill2Loss();
    virtual void LaunchSkill3();
    virtual void EndSkill3();
    virtual void LaunchDefense();
    virtual void EndDefense();
    virtual void LaunchHit();
    virtual void LaunchHitInDefense();
    virtual void EndHit();
    virtual void LaunchMoveHit();
    virtual void OnTargetLaunchTransform();
    virtual void OnTargetEndTransform();
    virtual void LaunchTransform();
    virtual void LaunchEndTransform();
    virtual void HitTargetByTransform();
    virtual void CancelFlash();
    virtual void CancelSkill1();
    virtual void CancelSkill2();
    virtual void CancelSkill3();
    virtual void AddHp(float amount);
    virtual void OnKiChange();
    virtual void Replay();
    virtual void ResetForVersus();
    virtual void SetSign();
    virtual void Pause();
    virtual void Play();
    virtual void Win();
    virtual void Loss();
    virtual void LaunchWin();
    virtual void LaunchLoss();
    virtual void ShowAnim();
    virtual void HideAnim();
    // The fighter's machine is in its skill-2 state: the charged skill's cast is still open.
    virtual bool InSkill2State() const;

    // ---- HP and Ki (every write notifies)
    float hp() const { return _hp; }
    void SetHp(float value);
    float currentKi() const { return _currentKi; }
    void SetCurrentKi(float value);
    // Full value first, then the value, so a notification never sees a stale or zero maximum.
    void ResetHp(float value, float full);
    void ResetKi(float value, float full);

    void BuffKi();
    void SetIdleKiTime() { kiTime = idleKiTime; }
    void SetBuffKiTime() { kiTime = buffKiTime; }
    bool CheckBuffKi() const { return _currentKi < maxKi; }
    bool CheckFlash() const { return CheckKi(kFlashKi); }
    bool CheckSkill1() const { return CheckKi(kSkill1Ki); }
    bool CheckSkill2() const { return CheckKi(kSkill2Ki); }
    bool CheckSkill3() const { return CheckKi(kSkill3Ki); }
    bool CheckTransformer() const { return CheckKi(kTransformKi); }
    void UseFlashKi() { UseKi(kFlashKi); }
    void UseSkill1Ki() { UseKi(kSkill1Ki); }
    void UseSkill2Ki() { UseKi(kSkill2Ki); }
    void UseSkill3Ki() { UseKi(kSkill3Ki); }
    void UseTransformKi() { UseKi(kTransformKi); }

    // ---- opponent gates
    bool CheckTargetToAttack() const;
    bool CheckTargetToSkill1() const;
    bool CheckTargetToSkill2() const;
    bool CheckTargetToSkill3() const;
    bool CheckTargetToTransformer() const;
    // The running flash heads into a sensed border.
    bool CheckCollisionBorder() const;

    // The melee hit of combo step attackId (0..4).
    void HitTargetByAttack(AttackType attackType, int attackId);
    ae::Routine EndHitCoroutine();
    void AutoRotationSmooth();
    ae::Routine AutoRotationSmoothCoroutine();
    void LaunchTransformedEff();
    void Flip();
    void ChangeRotation(RotationType r) { inputRotation = r; }

    // ---- shared parts of the subclasses' frames, spawns and transformations
    // Vector, distance and unit vector to the opponent, and inputMaxKi (only while ready).
    void UpdateGeometry();
    // The current state's HandleInput and LogicUpdate, while the machine is ready.
    void RunStateMachine();
    // A new body made from asset at pos, rotation rot, driven by this controller; nullptr (logged)
    // when the asset cannot make one.
    CoreControllerV3* SpawnBody(const HeroAsset& asset, ae::Vec2 pos, float rot);
    // The transformation's respawn: an asset that names a separate basic form replaces the body at
    // its placement (and as the camera's target); then the transformed aura, Ki 0 of the form's
    // full Ki, and the body readied with the given layer and tag. HP does not change.
    void TransformIntoHeroPrefab(const std::string& layerName, const std::string& tag);
    static bool IsSeparateForm(const HeroAsset& asset);
    // Adds (removes) a body to (from) the battle camera's follow targets, full weight, at once.
    static void CameraFollow(ae::Transform* t);
    static void CameraUnfollow(ae::Transform* t);
    // Changes the machine's state when there is one.
    void ChangeState(class StateV3* s);

    // ---- fields
    bool ready = false;
    bool pause = false;
    bool demo = false;
    InputType inputType = InputType::PLAYER;
    ae::Ref<CoreControllerV3> coreCtrl;
    std::unique_ptr<StateMachineV3> stateMachine;
    std::unique_ptr<StateIdle> stateIdle;
    std::unique_ptr<StateMovement> stateMove;
    std::unique_ptr<StateBuff> stateBuff;
    std::unique_ptr<StateAttack> stateAttack;
    std::unique_ptr<StateFlash> stateFlash;
    std::unique_ptr<StateSkill1> stateSkill1;
    std::unique_ptr<StateSkill2> stateSkill2;
    std::unique_ptr<StateSkill3> stateSkill3;
    std::unique_ptr<StateDefense> stateDefense;
    std::unique_ptr<StateHit> stateHit;
    std::unique_ptr<StateTransformer> stateTransformer;
    std::unique_ptr<StateWin> stateWin;
    std::unique_ptr<StateLost> stateLost;
    int heroId = 0;
    int currentHeroId = 0;
    std::string heroName;
    ae::Vec2 startPos{0, 0};
    std::shared_ptr<const HeroAsset> heroPrefab;
    ae::Ref<InputControllerV3> targetInputCtrl;
    std::uint32_t targetLayer = 0;
    std::string heroTag;
    std::string targetTag;
    std::string skillTag;
    std::string targetSkillTag;
    Skill2Type inputSkill2Type = Skill2Type::ATTACK;
    bool inputCanTransform = false;
    ae::Vec2 inputBtnMove{0, 0};
    bool inputBtnDefense = false;
    bool inputBtnBuffKi = false;
    bool inputMaxKi = false;
    bool inputBtnAttack = false;
    bool inputBtnFlash = false;
    bool inputBtnSkill1 = false;
    bool inputBtnSkill2 = false;
    bool inputBtnSkill3 = false;
    bool inputBtnTransform = false;
    HitInfoRef inputHit = NewHit();  // never empty: hitType -1 means nothing is pending
    bool inputDefense = false;
    bool inputBuff = false;
    Skill2State inputSkill2State = Skill2State::NONE;
    bool inputSkill3 = false;
    bool inputTransform = false;
    bool inputTargetSkill1 = false;
    Skill2State inputTargetSkill2State = Skill2State::NONE;
    bool inputTargetSkill2 = false;
    bool inputTargetSkill3 = false;
    bool inputTargetOnSkill3 = false;
    bool inputTargetTransform = false;
    bool inputLaunchSkill = false;
    bool inputLockFlip = false;
    bool inputFlip = true;
    bool inputGround = false;
    bool isGrounded = false;
    bool moveGrounded = false;
    ae::Vec2 previousDirection{0, 0};
    RotationType inputRotation = RotationType::AUTO;
    bool doRotateSmooth = false;
    bool inputTarget = false;
    ae::Vec2 inputVectorDistance{0, 0};
    float inputTargetDistance = 0;
    ae::Vec2 inputNormalizedVector{0, 0};  // toward the opponent; on one spot, the last direction
    ae::Vec2 inputRotationVector{0, 0};
    std::array<float, 5> attackRatios{0.08f, 0.08f, 0.08f, 0.1f, 0.2f};
    bool inputBorderLeft = false;
    bool inputBorderRight = false;
    bool inputBorderTop = false;
    bool inputBorderBot = false;
    HitInfoRef currentHitInfo;  // the hit being played; never the same record as inputHit
    bool allowMove = true;
    ae::Event<float, float> onKiChange;
    ae::Event<float, float> onHpChange;
    float power = 0;
    float maxHp = 0;
    float maxKi = 0;
    float crit = 0;
    bool kiReady = true;
    float idleKiTime = 0.3f;
    float buffKiTime = 0.03f;
    float kiTimer = 0;
    float kiTime = 0.5f;
    bool hasTransformer = false;
    bool transformed = false;
    std::uint32_t borderLayer = 0;
    std::uint32_t groundLayer = 0;
    ae::RoutineHandle hitTracker;

    ae::Vec2 flashDirection() const { return flashDirector; }

protected:
    bool CheckKi(float cost) const;
    void UseKi(float cost);

private:
    float _hp = 0;
    float _currentKi = 0;
    ae::Vec2 flashDirector{0, 0};
};
