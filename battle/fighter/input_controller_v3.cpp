/*
 * Holds one fighter's inputs, HP, Ki and state machine, and passes its actions on to the body in
 * coreCtrl. UpdateGeometry refreshes the distance and direction to the opponent, and
 * RunStateMachine lets the current state act. A melee hit travels as a record written into the
 * opponent's inputHit, which that fighter takes up in LaunchHit or LaunchHitInDefense. HP and Ki
 * changes go through SetHp and SetCurrentKi, so listeners hear of each one. State changes have no
 * effect until Start has built the machine and its states.
 */
#include "battle/fighter/input_controller_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/player_states/state_attack.h"
#include "battle/fighter/player_states/state_buff.h"
#include "battle/fighter/player_states/state_defense.h"
#include "battle/fighter/player_states/state_flash.h"
#include "battle/fighter/player_states/state_hit.h"
#include "battle/fighter/player_states/state_idle.h"
#include "battle/fighter/player_states/state_lost.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "battle/fighter/player_states/state_movement.h"
#include "battle/fighter/player_states/state_skill1.h"
#include "battle/fighter/player_states/state_skill2.h"
#include "battle/fighter/player_states/state_skill3.h"
#include "battle/fighter/player_states/state_transformer.h"
#include "battle/fighter/player_states/state_win.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/gpui_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {
// The battle's own camera comes first, then the camera singleton. Either may be missing, so
// callers check for nullptr.
CameraCtrl* BattleCamera() {
    if (GPV3::Instance && GPV3::Instance->cameraCtrl) return GPV3::Instance->cameraCtrl.get();
    return CameraCtrl::Instance.get();
}
}  // namespace

void InputControllerV3::CameraFollow(ae::Transform* t) {
    CameraCtrl* cam = BattleCamera();
    if (t && cam && cam->mainRig) cam->mainRig->AddCameraTarget(t, 1.f, 1.f, 0.f);
}

void InputControllerV3::CameraUnfollow(ae::Transform* t) {
    CameraCtrl* cam = BattleCamera();
    if (t && cam && cam->mainRig) cam->mainRig->RemoveCameraTarget(t, 0.f);
}

InputControllerV3::InputControllerV3() = default;
InputControllerV3::~InputControllerV3() = default;

// ---- virtual operations

void InputControllerV3::Start() {
    // The machine comes first because each state is constructed with a pointer to it. The states
    // are built once and reused, which lets a state be recognised by its address, as InSkill2State
    // does. No state is entered here.
    stateMachine = std::make_unique<StateMachineV3>(this);
    StateMachineV3* m = stateMachine.get();
    stateIdle = std::make_unique<StateIdle>(m);
    stateMove = std::make_unique<StateMovement>(m);
    stateBuff = std::make_unique<StateBuff>(m);
    stateAttack = std::make_unique<StateAttack>(m);
    stateFlash = std::make_unique<StateFlash>(m);
    stateSkill1 = std::make_unique<StateSkill1>(m);
    stateSkill2 = std::make_unique<StateSkill2>(m);
    stateSkill3 = std::make_unique<StateSkill3>(m);
    stateDefense = std::make_unique<StateDefense>(m);
    stateHit = std::make_unique<StateHit>(m);
    stateTransformer = std::make_unique<StateTransformer>(m);
    stateWin = std::make_unique<StateWin>(m);
    stateLost = std::make_unique<StateLost>(m);
    inputCanTransform = heroPrefab && heroPrefab->hasTransform;
}

void InputControllerV3::Update() {}
void InputControllerV3::InstanceHeroPrefab(std::shared_ptr<const HeroAsset>) {}
void InputControllerV3::ReadyToPlay() {}
void InputControllerV3::PlayGame() {}
void InputControllerV3::QuitGame() {}

void InputControllerV3::LaunchIdle() {
    if (coreCtrl) coreCtrl->LaunchIdle();
}

void InputControllerV3::LaunchIdleOnGround() {
    if (coreCtrl) coreCtrl->LaunchIdleOnGround();
}

void InputControllerV3::LaunchMovement() {
    if (coreCtrl) coreCtrl->LaunchMovement(inputBtnMove);
}

void InputControllerV3::EndMovement() {
    // The stored move input is cleared even when there is no body, so a later LaunchMovement does
    // not start from an old direction.
    inputBtnMove = {0, 0};
    if (coreCtrl) coreCtrl->EndMovement();
}

void InputControllerV3::LaunchAttack(int) {}
void InputControllerV3::AllowNextAttack(int) {}
void InputControllerV3::EndAttack() {}
void InputControllerV3::EndAttackComboNotify() {}

void InputControllerV3::LaunchBuffKi() {
    if (coreCtrl) coreCtrl->LaunchBuffKi();
}

void InputControllerV3::EndBuffKi() {
    if (coreCtrl) coreCtrl->EndBuffKi();
}

void InputControllerV3::LaunchFlash() {
    UseFlashKi();
    // A copy of the offset to the opponent as UpdateGeometry last measured it.
    // CheckCollisionBorder tests this copy, so the opponent moving during the flash does not
    // change the outcome.
    flashDirector = inputVectorDistance;
    if (coreCtrl) coreCtrl->LaunchFlash();
}

// Leaves the flash state only; the body's own flash is ended separately through EndFlashEff.
void InputControllerV3::EndFlash() { ChangeState(stateIdle.get()); }

void InputControllerV3::EndFlashEff() {
    if (coreCtrl) coreCtrl->EndFlash();
}

void InputControllerV3::LaunchSkill1() {
    UseSkill1Ki();
    if (coreCtrl) coreCtrl->LaunchSkill1();
}

void InputControllerV3::EndSkill1() {}

void InputControllerV3::LaunchSkill2() {
    UseSkill2Ki();
    if (coreCtrl) coreCtrl->LaunchSkill2();
}

void InputControllerV3::EndSkill2() { ChangeState(stateIdle.get()); }
bool InputControllerV3::InSkill2State() const {
    return stateMachine && stateSkill2 && stateMachine->CurrentState() == stateSkill2.get();
}
void InputControllerV3::LaunchSkill2Loss() {}

void InputControllerV3::LaunchSkill3() {
    UseSkill3Ki();
    if (coreCtrl) coreCtrl->LaunchSkill3();
}

void InputControllerV3::EndSkill3() { ChangeState(stateIdle.get()); }

void InputControllerV3::LaunchDefense() {
    if (coreCtrl) coreCtrl->LaunchDefense();
}

void InputControllerV3::EndDefense() {
    if (coreCtrl) coreCtrl->EndDefense();
}

void InputControllerV3::LaunchHit() {
    // A recovery still waiting from the previous hit is stopped first. Otherwise its ChangeState
    // to idle would fire in the middle of this new hit.
    StopCoroutine(hitTracker);
    hitTracker.reset();
    // The slot must hold a record, since it is read without a null check. The hit becomes current
    // before the body is told to launch it.
    currentHitInfo = inputHit;
    if (currentHitInfo->hitType == HitInfo::kHeavy) inputRotation = RotationType::MANUAL;
    if (coreCtrl) coreCtrl->LaunchHit();
    AddHp(-currentHitInfo->damage);
    // A fresh record: a later bounce of currentHitInfo never reaches the slot.
    inputHit = NewHit();
}

void InputControllerV3::LaunchHitInDefense() {
    // A blocked hit costs a tenth of its damage, so 50 takes 5 HP. Unlike LaunchHit, it leaves
    // currentHitInfo, the rotation mode and a running recovery alone. The local reference keeps
    // the record alive even if an HP listener replaces the slot.
    HitInfoRef hit = inputHit;
    AddHp(-0.1f * hit->damage);
    if (coreCtrl) coreCtrl->LaunchHitInDefense(hit->attackType);
    inputHit = NewHit();
}

// The handle is kept so that LaunchHit can cancel the recovery when another hit lands during its
// wait.
void InputControllerV3::EndHit() { hitTracker = StartCoroutine(EndHitCoroutine()); }

ae::Routine InputControllerV3::EndHitCoroutine() {
    // The body's hit ends and automatic rotation returns at once, but idle follows only 0.1 s
    // later. Until then the fighter stays in its current state with a blank currentHitInfo.
    if (coreCtrl) coreCtrl->EndHit();
    inputRotation = RotationType::AUTO;
    currentHitInfo = NewHit();
    co_await ae::Wait(0.1f);
    ChangeState(stateIdle.get());
}

void InputControllerV3::LaunchMoveHit() {
    if (coreCtrl) coreCtrl->LaunchMoveHit();
}

void InputControllerV3::OnTargetLaunchTransform() {}
void InputControllerV3::OnTargetEndTransform() {}
void InputControllerV3::LaunchTransform() {}
void InputControllerV3::LaunchEndTransform() {}
void InputControllerV3::HitTargetByTransform() {}
void InputControllerV3::CancelFlash() {}
void InputControllerV3::CancelSkill1() {}

void InputControllerV3::CancelSkill2() {
    if (coreCtrl) coreCtrl->CancelSkill2();
}

void InputControllerV3::CancelSkill3() {}

void InputControllerV3::AddHp(float amount) {
    // HP stops at 0 but is not capped at maxHp here. With 10 HP and an amount of -30, listeners
    // receive -20 and then 0, because each SetHp raises the event.
    SetHp(_hp + amount);
    if (_hp < 0) SetHp(0);
}

void InputControllerV3::OnKiChange() {}
void InputControllerV3::Replay() {}
void InputControllerV3::ResetForVersus() {}
void InputControllerV3::SetSign() {}
void InputControllerV3::Pause() {}
void InputControllerV3::Play() {}

void InputControllerV3::Win() {
    if (GPV3::Instance) GPV3::Instance->EndGame(true);
    ChangeState(stateWin.get());
}

void InputControllerV3::Loss() {
    // The loser settles both sides: the opponent's Win ends the game and enters its win state,
    // then this fighter enters the lost state. Win does not call back into Loss, so the two cannot
    // loop.
    if (targetInputCtrl) targetInputCtrl->Win();
    ChangeState(stateLost.get());
}

void InputControllerV3::LaunchWin() {
    if (coreCtrl) coreCtrl->LaunchWin();
}

void InputControllerV3::LaunchLoss() {
    if (coreCtrl) coreCtrl->LaunchLoss();
}

void InputControllerV3::ShowAnim() {
    if (coreCtrl) coreCtrl->ShowAnim();
    allowMove = true;
    if (GPUICtrl::Instance) GPUICtrl::Instance->ShowTopBar();
}

void InputControllerV3::HideAnim() {
    if (coreCtrl) coreCtrl->HideAnim();
    allowMove = false;
    if (GPUICtrl::Instance) GPUICtrl::Instance->HideTopBar();
}

// ---- HP and Ki

void InputControllerV3::SetHp(float value) {
    _hp = value;
    onHpChange.Raise(_hp, maxHp);
}

void InputControllerV3::SetCurrentKi(float value) {
    _currentKi = value;
    onKiChange.Raise(_currentKi, maxKi);
}

void InputControllerV3::ResetHp(float value, float full) {
    // The maximum is set before the value, so the event raised by SetHp already carries the new
    // one. ResetKi keeps the same order.
    maxHp = full;
    SetHp(value);
}

void InputControllerV3::ResetKi(float value, float full) {
    maxKi = full;
    SetCurrentKi(value);
}

void InputControllerV3::BuffKi() {
    if (_currentKi >= maxKi) return;
    // Needs one call per frame while charging. At most one Ki is gained per call, and time beyond
    // kiTime is dropped: with a kiTime of 0.05 and frames of 0.02, the third call reaches 0.06,
    // adds 1 Ki and restarts from 0.
    kiTimer += ae::Time::deltaTime();
    if (kiTimer > kiTime) {
        kiTimer = 0;
        SetCurrentKi(_currentKi + 1);
    }
}

bool InputControllerV3::CheckKi(float cost) const {
    auto* gp = GPV3::Instance.get();
    // Ki limits apply only in the Normal mode of a running battle; otherwise any cost is
    // affordable. UseKi follows the same condition and then charges nothing.
    if (!gp || gp->gameDevMode != GameplayMode::Normal) return true;
    return _currentKi >= cost;
}

void InputControllerV3::UseKi(float cost) {
    auto* gp = GPV3::Instance.get();
    // There is no floor: 30 Ki less a cost of 50 leaves -20. CheckKi has to be asked beforehand.
    if (gp && gp->gameDevMode == GameplayMode::Normal) SetCurrentKi(_currentKi - cost);
}

// ---- opponent gates

bool InputControllerV3::CheckTargetToAttack() const {
    // Without an opponent nothing blocks the attack. An opponent still charging its second skill
    // can be attacked; one that has launched it, or is in its third skill or a transformation,
    // cannot.
    const InputControllerV3* t = targetInputCtrl.get();
    if (!t) return true;
    return t->inputSkill2State != Skill2State::LAUNCH && !t->inputSkill3 && !t->inputTransform;
}

bool InputControllerV3::CheckTargetToSkill1() const { return CheckTargetToAttack(); }

bool InputControllerV3::CheckTargetToSkill2() const {
    const InputControllerV3* t = targetInputCtrl.get();
    if (!t) return true;
    if (t->inputSkill2State == Skill2State::LAUNCH) return false;
    // While the opponent charges, this passes only if both fighters have the same skill type and
    // that type is not ATTACK. Two ATTACK types therefore never charge together through this
    // check, and neither do two different types.
    if (t->inputSkill2State == Skill2State::BUFF &&
        (t->inputSkill2Type == Skill2Type::ATTACK || t->inputSkill2Type != inputSkill2Type))
        return false;
    return !t->inputSkill3 && !t->inputTransform;
}

bool InputControllerV3::CheckTargetToSkill3() const {
    const InputControllerV3* t = targetInputCtrl.get();
    if (!t) return true;
    // Stricter than the attack check: a second skill that is merely charging also blocks.
    return t->inputSkill2State == Skill2State::NONE && !t->inputSkill3 && !t->inputTransform;
}

bool InputControllerV3::CheckTargetToTransformer() const { return CheckTargetToSkill3(); }

bool InputControllerV3::CheckCollisionBorder() const {
    // True only when the flash points towards a border being touched. With the right border
    // touched, a direction of (3, 0) collides and (-3, 0) does not.
    return (inputBorderLeft && flashDirector.x < 0) || (inputBorderRight && flashDirector.x > 0) ||
           (inputBorderTop && flashDirector.y > 0) || (inputBorderBot && flashDirector.y < 0);
}

// ---- melee hit and small helpers

void InputControllerV3::HitTargetByAttack(AttackType attackType, int attackId) {
    // Only attackRatios is checked for length. The body's step and duration lists are read with
    // the same index, so they need at least as many entries.
    if (attackId < 0 || attackId >= static_cast<int>(attackRatios.size())) {
        ae::Log::Warn(ae::Str("HitTargetByAttack: no combo step ", attackId));
        return;
    }
    CoreControllerV3* body = coreCtrl.get();
    if (!body) return;
    auto i = static_cast<std::size_t>(attackId);
    // The combo step doubles as the hit type. Step 4 is therefore HitInfo::kHeavy, which switches
    // the defender to manual rotation in LaunchHit, and it alone delays the push by 0.1 s. Damage
    // is the step's ratio times the body's power: a ratio of 0.5 with power 100 gives 50.
    auto hit = NewHit(attackRatios[i] * body->power, inputNormalizedVector, attackId, body->attackHitSteps()[i],
                      body->attackHitDurations()[i], attackId == 4 ? 0.1f : 0.f, attackType);
    body->StopAttackMove();
    body->PlayEffHitAttack(0.05f);
    // Replaces whatever hit was pending there. No HP is lost yet; that happens when the defender
    // takes the record up.
    if (targetInputCtrl) targetInputCtrl->inputHit = hit;
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayComboSound(attackId);
}

void InputControllerV3::AutoRotationSmooth() { StartCoroutine(AutoRotationSmoothCoroutine()); }

ae::Routine InputControllerV3::AutoRotationSmoothCoroutine() {
    co_await ae::Wait(0.01f);
    inputRotation = RotationType::AUTO;
}

void InputControllerV3::LaunchTransformedEff() {
    if (coreCtrl) coreCtrl->LaunchTransformedEff();
}

void InputControllerV3::Flip() {
    if (coreCtrl) coreCtrl->Flip();
}

void InputControllerV3::ChangeState(StateV3* s) {
    // A call before Start, or with a state that was not built, is ignored.
    if (stateMachine && s) stateMachine->ChangeState(s);
}

// ---- shared frame, spawn and transformation

void InputControllerV3::UpdateGeometry() {
    if (!ready) return;
    CoreControllerV3* own = coreCtrl.get();
    CoreControllerV3* other = targetInputCtrl ? targetInputCtrl->coreCtrl.get() : nullptr;
    if (own && other) {
        // The vector runs from this fighter to the opponent. An offset of (3, 4) gives a distance
        // of 5 and a direction of (0.6, 0.8).
        inputVectorDistance = other->transform()->position() - own->transform()->position();
        inputTargetDistance = inputVectorDistance.Length();
        // On one spot there is no direction to the opponent: the last one holds (the way the
        // fighter faces before any), so the two still sense, hit and push each other apart
        // instead of freezing together.
        if (inputTargetDistance > 1e-5f)
            inputNormalizedVector = inputVectorDistance / inputTargetDistance;
        else if (inputNormalizedVector == ae::Vec2{0, 0})
            inputNormalizedVector = inputFlip ? ae::Vec2{1, 0} : ae::Vec2{-1, 0};
    }
    // Refreshed even when there is no opponent, as long as the fighter is ready.
    inputMaxKi = maxKi <= _currentKi;
}

void InputControllerV3::RunStateMachine() {
    if (!stateMachine || !stateMachine->ready) return;
    // The current state is fetched again for the second call because HandleInput may switch it.
    // LogicUpdate then runs on the new state in the same frame.
    if (StateV3* s = stateMachine->CurrentState()) s->HandleInput();
    if (StateV3* s = stateMachine->CurrentState()) s->LogicUpdate();
}

bool InputControllerV3::IsSeparateForm(const HeroAsset& asset) {
    // A basicHeroId of -1 or equal to heroId means there is no separate body. With hasTransform
    // set, hero 12 based on hero 10 is a separate form.
    return asset.hasTransform && asset.basicHeroId != -1 && asset.basicHeroId != asset.heroId;
}

CoreControllerV3* InputControllerV3::SpawnBody(const HeroAsset& asset, ae::Vec2 pos, float rot) {
    CoreControllerV3* body = asset.Instantiate(pos, rot);
    if (!body) return nullptr;
    // Only the link from body to controller is made here. The caller stores the result in coreCtrl
    // and handles nullptr.
    body->inputCtrl = this;
    return body;
}

void InputControllerV3::TransformIntoHeroPrefab(const std::string& layerName, const std::string& tag) {
    if (!heroPrefab) return;
    // Only a form based on another hero swaps the body. Any other asset keeps the present one and
    // goes straight to the Ki reset and effects below.
    if (heroPrefab->basicHeroId != -1 && heroPrefab->basicHeroId != heroPrefab->heroId && coreCtrl) {
        CoreControllerV3* old = coreCtrl.get();
        ae::Transform* ot = old->transform();
        CameraUnfollow(ot);
        // The new body is made while the old one still exists, because it takes over that body's
        // position and rotation, and a failed spawn must leave the fighter something to keep.
        CoreControllerV3* fresh = SpawnBody(*heroPrefab, ot->position(), ot->rotation());
        if (fresh) {
            // A close-up still on the old body moves to the new one before the old goes.
            if (CameraCtrl* cam = BattleCamera()) cam->SwapTarget(ot, fresh->transform());
            ae::DestroyImmediate(old->gameObject());
            coreCtrl = fresh;
        } else {
            ae::Log::Error(ae::Str("Transformation: the form ", heroPrefab->source, " made no body; the fighter keeps its own"));
        }
        // Also needed when the spawn failed, since the old body was already taken off the camera
        // above.
        if (coreCtrl) CameraFollow(coreCtrl->transform());
    }
    CoreControllerV3* body = coreCtrl.get();
    if (!body) return;
    if (body->animCtrl) body->animCtrl->LaunchBuffKiTransform();
    // The new form starts with empty Ki and its own maximum; HP is left as it was.
    ResetKi(0, heroPrefab->maxKi);
    body->inputCtrl = this;
    body->gameObject()->layer = HeroAsset::LayerIndex(layerName);
    body->gameObject()->tag = tag;
    // From here UpdateGeometry does its work for this fighter.
    ready = true;
    body->ready = true;
    body->LaunchTransformedEff();
}
