/*
 * Carries out a fighter's actions on its body: it senses the surroundings with rays, turns and
 * moves the transform, and runs the timed combo, flash, hit, skill and knock-out sequences. Each
 * frame Update turns the body and refreshes the sensor flags on the input controller, which
 * movement and attacks then read. Long actions run as coroutines held in trackers, so a new action
 * can stop the one before it. Flash, hits and skills 2 and 3 report their end to the input
 * controller. Skill objects come from the pool, are listed in activeSkills while in use, and go
 * back after a delay guarded by the pool's generation number.
 */
#include "battle/fighter/core_controller_v3.h"

#include <algorithm>
#include <cmath>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/fighter_sign.h"
#include "battle/fighter/hero_sound_ctrl.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill1_v3.h"
#include "battle/fighter/skill_v3.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/particles.h"
#include "engine/fx/tweens.h"
#include "engine/physics/physics2d.h"
#include "engine/pool/pool.h"

namespace {

bool Ray(ae::Vec2 origin, ae::Vec2 dir, float length, std::uint32_t mask) {
    // Without a direction there is nothing to look along, so a fighter with no known target
    // direction senses no target.
    if (dir.x == 0 && dir.y == 0) return false;
    return ae::Physics2D::Raycast(origin, dir, length, mask).hit;
}

void ShakeHit() {
    if (CameraCtrl::Instance) CameraCtrl::Instance->CameraShakeHit();
}

}  // namespace

CoreControllerV3::CoreControllerV3() {
    speed = 1.5f;
    lifeReady = true;
    // The tables are indexed by combo step, 0 to 4. The last step differs from the rest: its dash
    // covers 5 units instead of 2.5 in the same 0.225 s.
    _attackTimes = {0.225f, 0.225f, 0.225f, 0.225f, 0.225f};
    _attackSteps = {2.5f, 2.5f, 2.5f, 2.5f, 5.f};
    _attackEndTimes = {0.05f, 0.05f, 0.05f, 0.05f, 0.5f};
    attackHitTypes = {0, 2, 1, 2, 3};
    _attackHitSteps = {1.5f, 1.5f, 1.5f, 1.5f, 22.f};
    _attackHitDurations = {0.39f, 0.39f, 0.39f, 0.39f, 0.8f};
    _allowNextAttackTime = 0.175f;
    flashTime = 0.25f;
    flashStep = 12.5f;
}

CoreControllerV3::~CoreControllerV3() = default;

// ---- engine helpers

void CoreControllerV3::KillTweens() { ae::Tweens::Current().Kill(transform()); }

// Gives nullptr for an empty template and also while the skill pool does not exist, so callers
// must check the result.
ae::GameObject* CoreControllerV3::SpawnFromPool(const Template& original, ae::Vec2 pos, float rot) {
    if (!original || !*original || !ae::Pools::Exists(kSkillPool)) return nullptr;
    return ae::Pools::Get(kSkillPool)->Spawn(*original, pos, rot);
}

void CoreControllerV3::ReturnToPool(ae::GameObject* obj, std::uint32_t generation) {
    if (!obj || !ae::Pools::Exists(kSkillPool)) return;
    // Does nothing when the object was handed out again since: it is not ours any more.
    ae::Pools::Despawn(obj, generation);
}

void CoreControllerV3::PlayEffectAt(const Template& templ, ae::Vec2 pos, float after) {
    // Without an effect no routine is started, so there is nothing to give back later.
    if (HeldEffect::Effect eff = HeldEffect::At(templ, pos)) StartCoroutine(ReturnEffectCoroutine(eff, after));
}

ae::Routine CoreControllerV3::ReturnEffectCoroutine(HeldEffect::Effect effect, float after) {
    // The holder lives in the coroutine frame, so its destructor runs when the wait is over or
    // when the frame is destroyed early.
    HeldEffect held{effect};
    co_await ae::Wait(after);
}

void CoreControllerV3::StopTracker(ae::RoutineHandle& tracker) {
    if (tracker.running()) StopCoroutine(tracker);
}

// Without a controller the direction is zero, which makes the dashes built on it end where they
// start.
ae::Vec2 CoreControllerV3::DirectionToTarget() const {
    return inputCtrl ? inputCtrl->inputNormalizedVector : ae::Vec2{0, 0};
}

// The result stays within -90 to 90 because only the slope counts: (1, 1) and (-1, -1) both give
// 45, and (-1, 1) gives -45. Left or right is carried by the flip of the art, or by an extra half
// turn for spawned skills.
float CoreControllerV3::LeanAngle(ae::Vec2 d) {
    if (d.x == 0 && d.y == 0) return 0;
    // A vertical direction faces left: the limit of the left-hand lean.
    if (d.x == 0) return d.y > 0 ? -90.f : 90.f;
    return std::atan(d.y / d.x) * ae::kRad2Deg;
}

float CoreControllerV3::SpawnRotation(ae::Vec2 direction) const {
    // The body only ever turns about z, so the composition is the lean of the direction itself.
    return LeanAngle(direction);
}

void CoreControllerV3::AddActiveSkill(SkillV3* skill) {
    // Entries whose object went back to the pool by other means (or is gone) are dropped, so a
    // reused object is listed once.
    std::erase_if(activeSkills, [skill](const ae::Ref<SkillV3>& r) {
        return !r || r.get() == skill || !r->gameObject()->activeInHierarchy();
    });
    activeSkills.emplace_back(skill);
}

void CoreControllerV3::RemoveActiveSkill(SkillV3* skill) {
    auto it = std::find_if(activeSkills.begin(), activeSkills.end(),
                           [skill](const ae::Ref<SkillV3>& r) { return r.get() == skill; });
    if (it != activeSkills.end()) activeSkills.erase(it);
}

// ---- frame

void CoreControllerV3::Start() {}

void CoreControllerV3::Update() {
    if (!ready) return;
    // Turning comes before sensing, so the rotation works with the ground flag of the previous
    // frame.
    AutoRotation();
    AutoSensor();
}

void CoreControllerV3::AutoSensor() {
    InputControllerV3* c = inputCtrl.get();
    if (!c) return;
    ae::Vec2 pos = transform()->position();
    ae::Vec2 d = DirectionToTarget();
    // The target ray is 3 units long and the side and top border rays 6; the two downward rays
    // have their own lengths. These flags hold until the next Update, and LaunchMovement and
    // LaunchAttack rely on them instead of casting again.
    c->inputTarget = Ray(pos, d, 3.f, c->targetLayer);
    c->inputBorderLeft = Ray(pos, {-1, 0}, 6.f, c->borderLayer);
    c->inputBorderRight = Ray(pos, {1, 0}, 6.f, c->borderLayer);
    c->inputBorderTop = Ray(pos, {0, 1}, 6.f, c->borderLayer);
    c->inputBorderBot = Ray(pos, {0, -1}, kBorderDownRay, c->borderLayer);
    c->inputGround = Ray(pos, {0, -1}, kGroundRay, c->groundLayer);
}

void CoreControllerV3::AutoRotation() {
    InputControllerV3* c = inputCtrl.get();
    if (!c) return;
    // AUTO flattens the lean on the ground, MANUAL follows the vector the hit routine writes, and
    // AUTO_SKILL leans fully toward the target. Other modes, such as LOCK, leave the body as it
    // stands.
    switch (c->inputRotation) {
        case RotationType::AUTO: RotateCorrectPositionV2(c->inputNormalizedVector); break;
        case RotationType::MANUAL: RotateCorrectHitPosition(c->inputRotationVector); break;
        case RotationType::AUTO_SKILL: RotateCorrectHitPosition(c->inputNormalizedVector); break;
        default: break;
    }
}

void CoreControllerV3::RotateCorrectPositionV2(ae::Vec2 direction) {
    InputControllerV3* c = inputCtrl.get();
    if (!c) return;
    // Flip true means facing right. A direction with x = 0 counts as left, in line with the
    // vertical case of LeanAngle.
    c->inputFlip = direction.x > 0;
    if (animCtrl) animCtrl->DoFlip(!c->inputFlip);
    // While the landing routine holds this flag only the facing follows; setting the angle here
    // would overwrite the turn in progress.
    if (c->doRotateSmooth) return;
    // On the ground the body stays upright: (0.6, 0.8) would lean it 53 degrees, but it becomes
    // (1, 0) and a lean of 0.
    if (c->inputGround) direction = direction.x > 0 ? ae::Vec2{1, 0} : ae::Vec2{-1, 0};
    float lean = LeanAngle(direction);
    // With the ground state unchanged the angle is set at once. A change, landing or take-off, is
    // turned smoothly by the tween below.
    if (c->inputGround == c->isGrounded) {
        transform()->SetRotation(lean);
        c->previousDirection = direction;
        return;
    }
    c->isGrounded = c->inputGround;
    ae::Tweens::Current().RotateTo(transform(), lean, 0.2f);
    StartCoroutine(LandingCoroutine());
}

ae::Routine CoreControllerV3::LandingCoroutine() {
    InputControllerV3* c = inputCtrl.get();
    // The controller can be destroyed during the wait, so after it only this handle is used, not
    // the raw pointer.
    ae::Ref<InputControllerV3> ref(c);
    if (!c) co_return;
    c->doRotateSmooth = true;
    co_await ae::Wait(0.1f);
    if (!ref) co_return;
    ref->doRotateSmooth = false;
    // The routine also runs on take-off, hence the ground check before the landing effect.
    if (ref->isGrounded && animCtrl) animCtrl->PlayLandingEff();
}

// Unlike RotateCorrectPositionV2 this keeps the full lean on the ground and sets it in one step,
// without a landing turn.
void CoreControllerV3::RotateCorrectHitPosition(ae::Vec2 direction) {
    InputControllerV3* c = inputCtrl.get();
    if (!c) return;
    c->inputFlip = direction.x > 0;
    if (animCtrl) animCtrl->DoFlip(!c->inputFlip);
    transform()->SetRotation(LeanAngle(direction));
}

// ---- idle, charge, movement

void CoreControllerV3::LaunchIdle() {
    if (animCtrl) animCtrl->LaunchIdle();
}

void CoreControllerV3::LaunchIdleOnGround() {
    if (animCtrl) animCtrl->LaunchIdleOnGround();
}

void CoreControllerV3::LaunchIdleDefense() {
    if (animCtrl) animCtrl->LaunchIdleDefense();
}

void CoreControllerV3::LaunchBuffKi() {
    if (animCtrl) animCtrl->LaunchBuffKi();
}

void CoreControllerV3::EndBuffKi() {
    if (animCtrl) animCtrl->EndBuffKi();
}

// Returns 1 for a move toward the facing side and -1 for one away from it: (-1, 0) while facing
// right is -1. With no sideways part, down is -1 and up or no input is 1. It never returns 0, the
// value EndMovement stores for standing still.
int CoreControllerV3::CheckMoveForward(ae::Vec2 m) const {
    bool right = inputCtrl ? inputCtrl->inputFlip : true;
    if ((m.x > 0 && right) || (m.x < 0 && !right)) return 1;
    if ((m.x < 0 && right) || (m.x > 0 && !right)) return -1;
    return m.y < 0 ? -1 : 1;
}

void CoreControllerV3::LaunchMovement(ae::Vec2 inputMove) {
    InputControllerV3* c = inputCtrl.get();
    if (!c) return;
    ae::Vec2 pos = transform()->position();
    int m = CheckMoveForward(inputMove);
    // The clip is started only when the direction changes. After EndMovement has stored 0, the
    // next move differs in either direction and starts its clip again.
    if (m != isMoveForward) {
        isMoveForward = m;
        if (animCtrl) {
            if (m == 1)
                animCtrl->LaunchMoveForward();
            else
                animCtrl->LaunchMoveBack();
        }
    }
    // Each axis is blocked on its own, so a diagonal move slides along a border: (-1, 1) at the
    // left border becomes (0, 1).
    float x = inputMove.x, y = inputMove.y;
    if (x < 0 && c->inputBorderLeft)
        x = 0;
    else if (x > 0 && c->inputBorderRight)
        x = 0;
    if (y < 0 && c->inputBorderBot)
        y = 0;
    else if (y > 0 && c->inputBorderTop)
        y = 0;
    // The flag makes the ground effect switch only on the frame that touches or leaves the ground,
    // not on every frame of the move.
    if (!c->moveGrounded && c->inputGround) {
        c->moveGrounded = true;
        if (animCtrl) animCtrl->ShowMoveGroundEff();
    }
    if (c->moveGrounded && !c->inputGround) {
        c->moveGrounded = false;
        if (animCtrl) animCtrl->HideMoveGroundEff();
    }
    // Tested this late on purpose: with movement forbidden the clips and the ground effect still
    // follow the input, and only the position stays.
    if (!c->allowMove) return;
    ae::Vec2 target = pos + ae::Vec2{x, y} * speed;
    // The step comes to input times speed times frame time: 1 at speed 1.5 over 0.02 s is 0.03
    // units. The clamp limits a very long frame to one second of travel.
    float t = ae::Clamp01(ae::Time::deltaTime());
    transform()->SetPosition(AboveFloor(pos + (target - pos) * t));
}

// Clears the ground effect together with its flag, so the next move along the ground can show it
// again.
void CoreControllerV3::EndMovement() {
    isMoveForward = 0;
    InputControllerV3* c = inputCtrl.get();
    if (c && c->moveGrounded) {
        c->moveGrounded = false;
        if (animCtrl) animCtrl->HideMoveGroundEff();
    }
}

// ---- looks

void CoreControllerV3::HideAnim() {
    if (animCtrl) animCtrl->HideBySorting();
}

void CoreControllerV3::ShowAnim() {
    if (animCtrl) animCtrl->ShowBySorting();
}

void CoreControllerV3::ShowSign() {
    // Only the drawing order changes here and in HideSign; the sign object stays active until
    // LaunchWin or LaunchLoss switches it off.
    if (sign) sign->sortingOrder = 0;
}

void CoreControllerV3::HideSign() {
    if (sign) sign->sortingOrder = -90;
}

void CoreControllerV3::SetPlayerSign() {
    GPV3* gp = GPV3::Instance.get();
    // If the battle manager, its sprite or the sign is missing, the sign keeps its present state.
    if (!gp || !gp->signPlayerSprite || !sign) return;
    sign->sprite = gp->signPlayerSprite;
    sign->gameObject()->SetActive(true);
}

void CoreControllerV3::SetEnemySign() {
    GPV3* gp = GPV3::Instance.get();
    if (!gp || !gp->signEnemySprite || !sign) return;
    sign->sprite = gp->signEnemySprite;
    sign->gameObject()->SetActive(true);
}

void CoreControllerV3::Flip() {
    if (animCtrl) animCtrl->Flip();
}

void CoreControllerV3::ShowDebugRay() {
    // Rays cast while the physics debug view is on are drawn by it; masked to hit nothing.
    if (!inputCtrl || !ae::Physics2D::debugDraw) return;
    ae::Vec2 pos = transform()->position();
    ae::Vec2 d = inputCtrl->inputNormalizedVector;
    ae::Physics2D::Raycast(pos, d, 5.f, ae::Layers::kNoneMask);
    ae::Physics2D::Raycast(pos + ae::Vec2{0, 0.1f}, d, 10.f, ae::Layers::kNoneMask);
}

// ---- combo, flash, defense, hits

void CoreControllerV3::LaunchAttack(int attackId) {
    // The step tables hold five entries, so any other index would read past their ends.
    if (attackId < 0 || attackId >= 5) {
        ae::Log::Warn(ae::Str("LaunchAttack: no combo step ", attackId));
        return;
    }
    auto i = static_cast<std::size_t>(attackId);
    StopTracker(actionTracker);
    // A leftover tween would pull the transform against the dash started below.
    KillTweens();
    if (animCtrl) animCtrl->LaunchAttack(attackId);
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayAttackSound();
    ae::Vec2 pos = transform()->position();
    ae::Tweens::Current().MoveTo(transform(), AboveFloor(pos + DirectionToTarget() * _attackSteps[i]), _attackTimes[i]);
    // With the target already within the 3-unit ray the dash is dropped before it moves the body,
    // so the attacker strikes from where it stands.
    if (inputCtrl && inputCtrl->inputTarget) KillTweens();
}

void CoreControllerV3::StopAttackMove() {
    KillTweens();
    InputControllerV3* c = inputCtrl.get();
    if (!c) return;
    // Against a defending opponent the attacker just stops. Otherwise it follows up with a short
    // push of half a unit.
    if (c->targetInputCtrl && c->targetInputCtrl->inputDefense) return;
    ae::Vec2 pos = transform()->position();
    ae::Tweens::Current().MoveTo(transform(), AboveFloor(pos + c->inputNormalizedVector * 0.5f), 0.15f);
}

// Kept in a tracker of its own, so LaunchAttack and the other actions, which stop actionTracker,
// do not cancel a hit effect that is still waiting.
void CoreControllerV3::PlayEffHitAttack(float delay) { hitEffTracker = StartCoroutine(PlayEffHitAttackCoroutine(delay)); }

ae::Routine CoreControllerV3::PlayEffHitAttackCoroutine(float delay) {
    co_await ae::Wait(delay);
    if (!ae::Pools::Exists(kSkillPool)) co_return;
    // The opponent is looked up after the delay, so the effect appears where it stands at that
    // moment; without an opponent it appears on this body.
    InputControllerV3* c = inputCtrl.get();
    CoreControllerV3* other = c && c->targetInputCtrl ? c->targetInputCtrl->coreCtrl.get() : nullptr;
    ae::Vec2 at = other ? other->transform()->position() : transform()->position();
    HeldEffect::Effect eff = HeldEffect::At(effHitAttack, at);
    // Without an effect the camera does not shake either.
    if (!eff) co_return;
    ShakeHit();
    StartCoroutine(ReturnEffectCoroutine(eff, 0.3f));
}

// Both trackers and the tweens are stopped first, so neither an older action nor its movement runs
// on into the dash.
void CoreControllerV3::LaunchFlash() {
    StopTracker(animTracker);
    StopTracker(actionTracker);
    KillTweens();
    if (animCtrl && inputCtrl) animCtrl->LaunchFlash(inputCtrl->inputVectorDistance);
    actionTracker = StartCoroutine(LaunchFlashCoroutine());
}

ae::Routine CoreControllerV3::LaunchFlashCoroutine() {
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayFlashSound();
    // Keeps AutoRotation from turning the body during the dash. The lock is not lifted in this
    // routine.
    if (inputCtrl) inputCtrl->inputRotation = RotationType::LOCK;
    ae::Vec2 pos = transform()->position();
    // With a direction of length 1 this covers 12.5 units in 0.25 s. The wait below lasts as long
    // as the tween, so the end is reported when the dash is done.
    ae::Tweens::Current().MoveTo(transform(), AboveFloor(pos + DirectionToTarget() * flashStep), flashTime);
    co_await ae::Wait(flashTime);
    if (inputCtrl) inputCtrl->EndFlash();
}

void CoreControllerV3::EndFlash() {
    KillTweens();
    StopTracker(animTracker);
    StopTracker(actionTracker);
    if (animCtrl) animCtrl->EndFlash();
}

// Stops the same work as EndFlash but does not tell the animation controller.
void CoreControllerV3::CancelFlash() {
    StopTracker(actionTracker);
    StopTracker(animTracker);
    KillTweens();
}

void CoreControllerV3::LaunchDefense() {
    if (animCtrl) animCtrl->LaunchDefense();
    isDefense = true;
}

void CoreControllerV3::LaunchHitInDefense(AttackType attackType) {
    // Only plain attacks give the block sound and shake; other attack types pass without either.
    if (attackType != AttackType::Attack) return;
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayBlockSound();
    ShakeHit();
}

void CoreControllerV3::EndDefense() { isDefense = false; }

// The interrupted action is stopped before the push begins, because both would set the position.
void CoreControllerV3::LaunchHit() {
    StopTracker(animTracker);
    StopTracker(actionTracker);
    KillTweens();
    actionTracker = StartCoroutine(LaunchHitCoroutineV2());
}

ae::Routine CoreControllerV3::LaunchHitCoroutineV2() {
    // A handle, not a raw pointer, because the controller is used again after waits in which it
    // may be destroyed.
    ae::Ref<InputControllerV3> c = inputCtrl;
    if (!c || !c->currentHitInfo) co_return;
    if (animCtrl) animCtrl->LaunchHit(c->currentHitInfo->hitType);
    co_await ae::Wait(c->currentHitInfo->delay);
    if (!c) co_return;
    float timer = 0;
    // The hit info is read again because it can change during the delay. If it is gone the time is
    // 0, the push is skipped and the hit ends at once. The loop runs only for a positive time, so
    // the division by hitTime inside it never meets zero.
    float hitTime = c->currentHitInfo ? c->currentHitInfo->duration : 0.f;
    while (timer < hitTime) {
        // Read anew each frame: clearing the hit info on the controller stops the push.
        const HitInfo* m = c->currentHitInfo.get();
        if (!m) break;
        // Opposite to the push, so in MANUAL rotation the body faces where the blow came from.
        c->inputRotationVector = -m->director;
        float t = ae::Clamp01(timer / hitTime);
        // The speed falls evenly from the magnitude to 0. With the factor 2 below, the path is
        // about magnitude times duration: 10 over 0.5 s gives roughly 5 units for a direction of
        // length 1.
        float v = m->magnitude + (0 - m->magnitude) * t;
        float dt = ae::Time::deltaTime();
        ae::Vec2 pos = transform()->position();
        transform()->SetPosition(AboveFloor(pos + m->director * 2.f * v * dt));
        timer += dt;
        co_await ae::NextFrame();
        if (!c) co_return;
    }
    c->EndHit();
}

// Limits a downward move so that the body does not sink below its reach above the floor. Level or
// upward moves, and bodies without a controller, pass unchanged.
ae::Vec2 CoreControllerV3::AboveFloor(ae::Vec2 to) const {
    ae::Vec2 from = transform()->position();
    if (to.y >= from.y || !inputCtrl) return to;
    // The ray is longer by the planned drop, so it finds a floor that would come within reach only
    // at the end of the move.
    auto floor = ae::Physics2D::Raycast(from, {0, -1}, kBorderDownRay + (from.y - to.y), inputCtrl->borderLayer);
    if (!floor) return to;
    // Where the floor comes within reach; a body already lower is not lifted.
    float lowest = std::min(from.y, floor.point.y + kBorderDownRay - kFloorSlack);
    // With a reach of 2, a slack of 0.1 and a floor at y = 0, the lowest height is 1.9, so a move
    // from 3 down to 1 stops at 1.9. The slack leaves the floor just inside the downward ray.
    to.y = std::max(to.y, lowest);
    return to;
}

void CoreControllerV3::EndHit() {
    KillTweens();
    if (animCtrl) animCtrl->EndHit();
}

ae::Routine CoreControllerV3::LaunchHitCoroutine(HitInfoRef hitInfo) {
    if (!hitInfo) co_return;
    if (animCtrl) animCtrl->LaunchHit(hitInfo->hitType);
    co_await ae::Wait(hitInfo->delay);
    // The range check keeps the combo sounds to hit types 0 to 4; other attack types get only the
    // shake.
    if (hitInfo->attackType == AttackType::Attack && GPSoundCtrl::Instance && hitInfo->hitType >= 0 &&
        hitInfo->hitType < 5)
        GPSoundCtrl::Instance->PlayComboSound(hitInfo->hitType);
    ShakeHit();
    ae::Vec2 pos = transform()->position();
    // Here the magnitude is the whole distance, since the direction is normalized; in
    // LaunchHitCoroutineV2 it is a starting speed.
    ae::Tweens::Current().MoveTo(transform(), AboveFloor(pos + hitInfo->director.Normalized() * hitInfo->magnitude),
                                 hitInfo->duration);
    co_await ae::Wait(hitInfo->duration);
    if (inputCtrl) inputCtrl->EndHit();
}

void CoreControllerV3::LaunchMoveHit() {
    StopTracker(animTracker);
    StopTracker(actionTracker);
    KillTweens();
    actionTracker = StartCoroutine(LaunchMoveHitCoroutine());
}

ae::Routine CoreControllerV3::LaunchMoveHitCoroutine() {
    ae::Ref<InputControllerV3> c = inputCtrl;
    if (!c || !c->currentHitInfo) co_return;
    // Holds the hit info through the wait, whatever the controller puts in its place meanwhile.
    HitInfoRef h = c->currentHitInfo;
    ae::Vec2 pos = transform()->position();
    // A push only: it has no hit animation and no delay before it starts.
    ae::Tweens::Current().MoveTo(transform(), AboveFloor(pos + h->director.Normalized() * h->magnitude), h->duration);
    co_await ae::Wait(h->duration);
    if (c) c->EndHit();
}

// ---- skills

void CoreControllerV3::LaunchSkill1() {
    StopTracker(actionTracker);
    if (animCtrl) animCtrl->LaunchSkill1();
    actionTracker = StartCoroutine(LaunchSkill1Coroutine());
}

ae::Routine CoreControllerV3::LaunchSkill1Coroutine() {
    // The projectile leaves a moment after the animation starts. CancelSkill1 within this time
    // stops the routine, and nothing is spawned.
    co_await ae::Wait(0.025f);
    StartSkill1();
}

void CoreControllerV3::StartSkill1() {
    InputControllerV3* c = inputCtrl.get();
    if (!c) return;
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlaySkill1Sound(0);
    ae::Vec2 pos = animCtrl && animCtrl->skill1Trans ? animCtrl->skill1Trans->transform()->position()
                                                      : transform()->position();
    float rot = SpawnRotation(c->inputNormalizedVector);
    if (!skill1Pbs) {
        ae::Log::Warn(ae::Str(heroName, ": no skill-1 template"));
        return;
    }
    ae::GameObject* obj = SpawnFromPool(skill1Pbs, pos, rot);
    if (!obj) return;
    // LeanAngle covers only half a circle, so a projectile to the left needs a half turn more:
    // direction (-1, 1) leans -45 and ends at 135.
    if (!c->inputFlip) obj->transform()->SetRotation(obj->transform()->rotation() + 180.f);
    auto* skill = obj->GetComponent<Skill1V3>();
    if (!skill) {
        ae::Log::Error(ae::Str(heroName, ": the skill-1 template has no projectile component"));
        // Without the component nothing would ever complete the object, so it goes back to the
        // pool at once.
        ReturnToPool(obj, ae::Pools::Generation(obj));
        return;
    }
    // Author, hit type and tags are set before Launch, because a pooled object may still carry the
    // values of its last use.
    skill->author = this;
    // The hit type is 1 when the animation controller has no skill11Anim; it is 0 when it has one
    // or when there is no controller.
    skill->SetHitType(animCtrl && !animCtrl->skill11Anim ? 1 : 0);
    obj->tag = c->skillTag;
    skill->targetTag = c->targetTag;
    skill->targetSkillTag = c->targetSkillTag;
    skill->Launch();
    AddActiveSkill(skill);
}

void CoreControllerV3::CancelSkill1() { StopTracker(actionTracker); }

SkillV3* CoreControllerV3::SpawnSkill(const Template& templ, ae::GameObject* anchor) {
    ae::Vec2 d = DirectionToTarget();
    ae::Vec2 pos = anchor ? anchor->transform()->position() : transform()->position();
    ae::GameObject* obj = SpawnFromPool(templ, pos, SpawnRotation(d));
    if (!obj) return nullptr;
    // The half turn depends on the direction itself, not on the flip flag as in StartSkill1, so a
    // zero direction leaves the object unturned.
    if (d.x < 0) obj->transform()->SetRotation(obj->transform()->rotation() + 180.f);
    auto* skill = obj->GetComponent<SkillV3>();
    if (!skill) {
        ae::Log::Error(ae::Str(heroName, ": a skill template has no skill component"));
        ReturnToPool(obj, ae::Pools::Generation(obj));
        return nullptr;
    }
    skill->author = this;
    InputControllerV3* c = inputCtrl.get();
    CoreControllerV3* other = c && c->targetInputCtrl ? c->targetInputCtrl->coreCtrl.get() : nullptr;
    // Without an opponent the object keeps the target tag it came with.
    if (other) skill->targetTag = other->gameObject()->tag;
    skill->Launch();
    AddActiveSkill(skill);
    return skill;
}

void CoreControllerV3::OnSkill1CollisionTarget(SkillV3* skill1) {
    if (!skill1) return;
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayHitSkill1Sound();
    // The effect takes the projectile's position now, while the object is still this shot and not
    // yet back in the pool.
    PlayEffectAt(effHitSkill1, skill1->transform()->position(), 0.6f);
    ShakeHit();
    CompleteSkill(skill1);
}

void CoreControllerV3::OnSkill1CollisionSkill(SkillV3* skill1) {
    if (!skill1) return;
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayHitSkill1Sound();
    // Two skills meeting play the same sound and effect as a body hit, but without the camera
    // shake.
    PlayEffectAt(effHitSkill1, skill1->transform()->position(), 0.6f);
    CompleteSkill(skill1);
}

void CoreControllerV3::CompleteSkill(SkillV3* skill) {
    if (skill) StartCoroutine(CompleteSkillCoroutine(skill));
}

ae::Routine CoreControllerV3::CompleteSkillCoroutine(SkillV3* skill) {
    ae::Ref<SkillV3> ref(skill);
    if (!skill) co_return;
    // Noted before the wait: if the number differs afterwards, the pool has given the object to
    // another user and this routine must leave it alone.
    std::uint32_t generation = ae::Pools::Generation(skill->gameObject());
    co_await ae::Wait(skill->delay);
    SkillV3* s = ref.get();
    // Returned and handed out again meanwhile: the object is someone else's now.
    if (!s || ae::Pools::Generation(s->gameObject()) != generation) co_return;
    // Taken off the list before it goes back, so the list does not keep an object that can be
    // handed out again.
    RemoveActiveSkill(s);
    ReturnToPool(s->gameObject(), generation);
}

void CoreControllerV3::CompleteSkill2(SkillV3* skill2) {
    // The state is cleared at once, while the object itself goes back only after its own delay.
    if (inputCtrl) inputCtrl->inputSkill2State = Skill2State::NONE;
    if (skill2) StartCoroutine(CompleteSkillCoroutine(skill2));
}

void CoreControllerV3::CompleteSkill3(SkillV3* skill3) {
    if (inputCtrl) inputCtrl->inputSkill3 = false;
    if (skill3) StartCoroutine(CompleteSkillCoroutine(skill3));
}

// Returns the object like CompleteSkill2 but leaves the controller's skill state as it is.
void CoreControllerV3::CompleteWinSkill2(SkillV3* skill2) {
    if (skill2) StartCoroutine(CompleteSkillCoroutine(skill2));
}

void CoreControllerV3::CompleteLostSkill2(SkillV3*) {}

// Two routines run side by side, one for the animation and one for the camera and timing. Both old
// ones are stopped first, since storing a new handle does not end the routine it replaces.
void CoreControllerV3::LaunchSkill2() {
    StopTracker(actionTracker);
    StopTracker(animTracker);
    if (animCtrl) animTracker = StartCoroutine(animCtrl->LaunchSkill2Coroutine());
    actionTracker = StartCoroutine(LaunchSkill2Coroutine());
}

ae::Routine CoreControllerV3::LaunchSkill2Coroutine() {
    if (GPV3::Instance) GPV3::Instance->FocusMe(transform());
    if (soundCtrl) soundCtrl->PlaySkill2Sound(0);
    // With a buff time of 1 s and a launch time of 0.5 s the close-up ends after 1.1 s and the
    // skill after 1.7 s. The animation controller is tested again before each wait because it may
    // have gone meanwhile; its time then counts as 0.
    co_await ae::Wait((animCtrl ? animCtrl->skill2BuffTime : 0.f) + 0.1f);
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(transform());
    co_await ae::Wait(animCtrl ? animCtrl->skill2LaunchTime : 0.f);
    co_await ae::Wait(0.1f);
    if (inputCtrl) inputCtrl->EndSkill2();
}

void CoreControllerV3::StartSkill2() {}

// The single await makes this a coroutine; it passes one frame and does nothing else.
ae::Routine CoreControllerV3::StartLaunchSkill2Coroutine() { co_await ae::NextFrame(); }

void CoreControllerV3::OnSkill2CollisionTarget(SkillV3*) {}
void CoreControllerV3::OnSkill2InteractTarget() {}
void CoreControllerV3::OnSkill2CollisionSkill() {}

ae::Routine CoreControllerV3::EndHitSkill2Coroutine(ae::Transform* effect) {
    // Takes over an effect that is already playing. As in ReturnEffectCoroutine, the holder's
    // destructor acts at the end of the wait.
    HeldEffect held{HeldEffect::Of(effect)};
    co_await ae::Wait(0.6f);
}

void CoreControllerV3::LaunchSkill3() {
    StopTracker(actionTracker);
    StopTracker(animTracker);
    if (animCtrl) animTracker = StartCoroutine(animCtrl->LaunchSkill3Coroutine());
    actionTracker = StartCoroutine(LaunchSkill3Coroutine());
}

ae::Routine CoreControllerV3::LaunchSkill3Coroutine() {
    if (GPV3::Instance) GPV3::Instance->FocusMe(transform());
    // There is no extra 0.1 s in the close-up, unlike skill 2: a buff time of 1 s and a launch
    // time of 0.5 s end the skill after 1.6 s.
    co_await ae::Wait(animCtrl ? animCtrl->skill3BuffTime : 0.f);
    if (GPV3::Instance) GPV3::Instance->EndFocusMe(transform());
    co_await ae::Wait(animCtrl ? animCtrl->skill3LaunchTime : 0.f);
    co_await ae::Wait(0.1f);
    if (inputCtrl) inputCtrl->EndSkill3();
}

void CoreControllerV3::StartSkill3() {}
void CoreControllerV3::OnSkill3CollisionTarget(SkillV3*) {}
void CoreControllerV3::OnSkill3CollisionSkill() {}

ae::Routine CoreControllerV3::EndHitSkill3Coroutine(ae::Transform* effect) {
    HeldEffect held{HeldEffect::Of(effect)};
    co_await ae::Wait(0.6f);
}

void CoreControllerV3::CancelSkill2() {
    StopTracker(skillTracker);
    StopTracker(actionTracker);
    StopTracker(animTracker);
    // The animation routine has just been stopped and can no longer end its effect itself, so that
    // is done here.
    if (animCtrl) animCtrl->StopSkill2Effect();
}

void CoreControllerV3::CancelSkill3() {
    StopTracker(skillTracker);
    StopTracker(actionTracker);
    StopTracker(animTracker);
}

void CoreControllerV3::Explosion(ae::Vec2 position) {
    ae::GameObject* eff = SpawnFromPool(effHitSkill2, position, 0);
    if (!eff) return;
    if (auto* ps = eff->GetComponent<ae::ParticleSystem>()) ps->Play();
    // The effect is handed to the same timed routine that ends skill-2 hits, so it lasts 0.6 s.
    StartCoroutine(EndHitSkill2Coroutine(eff->transform()));
}

// Skill objects with a running lifetime, and those that now have another author, are left alone.
void CoreControllerV3::OnDestroy() {
    // An object whose lifetime no longer runs waits for this body to complete it (a series after
    // contact, or the timed completion the body runs): with the body gone, it goes back now.
    for (auto& r : activeSkills)
        if (SkillV3* s = r.get(); s && s->author.get() == this && s->gameObject()->activeInHierarchy() &&
                                  !s->lifetimeRunning())
            ReturnToPool(s->gameObject(), ae::Pools::Generation(s->gameObject()));
    activeSkills.clear();
}

void CoreControllerV3::HideAllActiveSkill() {
    // The list is moved out first, because completing a skill may lead back to RemoveActiveSkill,
    // which would change the vector under the loop.
    auto list = std::move(activeSkills);
    activeSkills.clear();
    for (auto& r : list)
        if (SkillV3* s = r.get(); s && s->gameObject()->activeInHierarchy()) s->ForceCompleteSkillNow();
}

// Stops only the four tracked routines. Untracked ones, such as the timed return of effects and
// skill objects, go on, so what they hold still reaches the pool.
void CoreControllerV3::ForceAllCoroutine() {
    StopTracker(actionTracker);
    StopTracker(animTracker);
    StopTracker(skillTracker);
    StopTracker(hitEffTracker);
}

// ---- transformation and end of fight

void CoreControllerV3::LaunchTransform() {
    if (animCtrl) animCtrl->LaunchTransform();
}

void CoreControllerV3::LaunchTransformedEff() {
    if (animCtrl) animCtrl->LaunchTransformedEff();
}

void CoreControllerV3::Pause() {
    if (animCtrl) animCtrl->Pause();
}

void CoreControllerV3::Play() {
    if (animCtrl) animCtrl->Play();
}

void CoreControllerV3::LaunchWin() {
    // Locked so that AutoRotation does not turn the body during the win animation.
    if (inputCtrl) inputCtrl->inputRotation = RotationType::LOCK;
    if (sign) sign->gameObject()->SetActive(false);
    if (animCtrl) animCtrl->LaunchWin();
}

void CoreControllerV3::LaunchLoss() {
    // Ends the untracked routines too, such as a landing turn. It has to come before the fall is
    // started, or it would stop that as well.
    StopAllCoroutines();
    if (sign) sign->gameObject()->SetActive(false);
    if (inputCtrl) inputCtrl->inputRotation = RotationType::LOCK;
    StartCoroutine(LaunchLossCoroutine());
}

bool CoreControllerV3::SensorLoss() const {
    // Without a controller the mask is empty and the ray finds nothing, so the fall then ends by
    // its time limit.
    std::uint32_t mask = inputCtrl ? inputCtrl->borderLayer : 0u;
    return Ray(transform()->position(), {0, -1}, kLossRay, mask);
}

ae::Routine CoreControllerV3::LaunchLossCoroutine() {
    if (GPV3::Instance) GPV3::Instance->FocusMeAtEndgame(transform());
    bool towardRight = inputCtrl && inputCtrl->inputNormalizedVector.x > 0;
    // A purely sideways direction asks for a lean of 0, so the body falls level while still facing
    // its opponent.
    RotateCorrectPositionV2(towardRight ? ae::Vec2{1, 0} : ae::Vec2{-1, 0});
    co_await ae::Wait(0.1f);
    if (animCtrl) animCtrl->LaunchFall();
    co_await ae::Wait(0.1f);
    float falling = 0;
    while (!SensorLoss()) {
        // The time limit keeps a fighter with no floor below it from falling forever and holding
        // up the end of the fight.
        if (falling >= kMaxFallTime) {
            ae::Log::Warn(ae::Str(heroName, ": no floor under the knocked-out fighter; the fall ends here"));
            break;
        }
        float dt = ae::Time::deltaTime();
        // The last step stops where the floor comes within reach, so the body lies on the ground
        // rather than up to a step into it.
        ae::Vec2 pos = transform()->position();
        transform()->SetPosition(AboveFloor(pos - ae::Vec2{0, kFallSpeed * dt}));
        falling += dt;
        co_await ae::NextFrame();
    }
    if (GPV3::Instance) GPV3::Instance->LaunchEndLandingEff(transform());
    co_await ae::Wait(0.2f);
    if (animCtrl) animCtrl->LaunchDead();
    co_await ae::Wait(1.f);
    if (GPV3* gp = GPV3::Instance.get()) {
        // The close-up is taken off the loser before it goes to the winner, so the second camera's
        // rig does not follow both at once.
        gp->EndFocusMeAtEndGame(transform());
        InputControllerV3* c = inputCtrl.get();
        CoreControllerV3* winner = c && c->targetInputCtrl ? c->targetInputCtrl->coreCtrl.get() : nullptr;
        if (winner) gp->FocusMeAtEndgame(winner->transform());
    }
    co_await ae::Wait(2.f);
}
