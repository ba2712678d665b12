/*
 * Carries the human player's fighter from spawn to the end of the fight. InstanceHeroPrefab places
 * the body and sets HP, Ki and power, ReadyToPlay opens the polling, and PlayGame starts the state
 * machine in idle. Update then refreshes geometry and buttons for the states, which call back the
 * Launch and End methods; these pass moves to the body and raise flags on the opponent's
 * controller. The controller's ready flag gates geometry and polling, the machine's own flag gates
 * the states, so a transformation can halt the states while polling goes on. Win and Loss lower
 * both.
 */
#include "battle/fighter/input_player_ctrl_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/player_states/state_hit.h"
#include "battle/fighter/player_states/state_idle.h"
#include "battle/fighter/player_states/state_lost.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "battle/fighter/player_states/state_skill2.h"
#include "battle/fighter/player_states/state_win.h"
#include "battle/fighter/btn_effect_v3.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/gpui_ctrl.h"
#include "battle/scene/hero_bar_ctrl.h"
#include "data/entity_battle_boosts.h"
#include "data/entity_battle_info.h"
#include "data/heroes_mng.h"
#include "engine/core/log.h"
#include "engine/input/input_axes.h"
#include "engine/input/virtual_input.h"

namespace {

// Versus factor for HP and power; the Ki boost does not use it but starts the fighter at full Ki.
constexpr float kBoost = 1.3f;
constexpr float kStartKi = 100, kFullKi = 200;
// A hero that can still transform in place fights at this share of its power until it does.
constexpr float kUntransformedPower = 0.75f;

// Does nothing without a battle manager or a button, so spawning also works in a scene that has
// neither.
void ShowTransformButton(bool show) {
    GPV3* gp = GPV3::Instance.get();
    if (gp && gp->btnTransform) gp->btnTransform->gameObject()->SetActive(show);
}

}  // namespace

// ---- start-up, frame, destruction

void InputPlayerCtrlV3::Start() {
    InputControllerV3::Start();  // the machine, its states and inputCanTransform
    ae::VirtualInput::Current();  // the controls are worked out from the first frame on
    if (HeroBarCtrl* bar = heroBarCtrl.get()) {
        ae::Ref<HeroBarCtrl> ref(bar);
        // The callback holds a Ref and tests it, because the bar can be destroyed while this
        // subscription is still in place.
        barKiToken = onKiChange.Subscribe([ref](float ki, float full) {
            if (ref) ref->OnKiChange(ki, full);
        });
        barHpToken = onHpChange.Subscribe([ref](float value, float full) {
            if (ref) ref->OnHpChange(value, full);
        });
    }
    // Outside the demo set-up the body comes later, through InstanceHeroPrefab. The rest of this
    // method does that work for a body already standing in the scene.
    if (!demo) return;
    CoreControllerV3* body = coreCtrl.get();
    if (!body) {
        ae::Log::Warn("Player: demo set-up without a placed body");
        return;
    }
    heroId = body->heroId;
    heroName = body->gameObject()->name;
    ResetKi(kStartKi, kFullKi);
    power = body->power;
    ResetHp(body->maxHp, body->maxHp);
    body->transform()->SetPosition(startPos);
    inputCanTransform = heroPrefab && heroPrefab->hasTransform;
    ShowHeroOnBar(heroId);
    body->inputCtrl = this;
    body->gameObject()->layer = HeroAsset::LayerIndex("Player");
    body->gameObject()->tag = heroTag;
    CameraFollow(body->transform());
    // The demo readies itself directly instead of waiting for the opponent's hero to be placed.
    ReadyToPlay();
}

// The order matters: the poll follows the geometry and the machine runs last, so a state decides
// on this frame's distances and buttons.
void InputPlayerCtrlV3::Update() {
    if (ready) {
        UpdateGeometry();
        PollInput();
    }
    RunStateMachine();
}

// Charge, block and transform are read as held buttons; the other buttons count only in the frame
// they go down. Each poll overwrites the fields, so a press that no state used is gone from them
// at the next one.
void InputPlayerCtrlV3::PollInput() {
    auto& in = ae::VirtualInput::Current();
    using ae::InputAxes;
    using ae::RawInput;
    inputBtnBuffKi = in.GetButton("BtnBuff") || RawInput::GetKey(BuffKiKey);
    inputBtnFlash = in.GetButtonDown("BtnFlash") || InputAxes::GetButtonDown(FlashBtn);
    inputBtnSkill1 = in.GetButtonDown("BtnSkill1") || RawInput::GetKeyDown(Skill1Key);
    inputBtnSkill2 = in.GetButtonDown("BtnSkill2") || RawInput::GetKeyDown(Skill2Key);
    inputBtnSkill3 = in.GetButtonDown("BtnSkill3") || RawInput::GetKeyDown(Skill3Key);
    inputBtnAttack = in.GetButtonDown("BtnAttack") || RawInput::GetKeyDown(AttackKey);
    inputBtnDefense = in.GetButton("BtnDefense") || RawInput::GetKey(DefenseKey);
    inputBtnTransform = in.GetButton("BtnTransform") || RawInput::GetKey(TransformerKey);
    input = in.MoveWithFallback(ae::VirtualInput::kJoystickMove, XAxis, YAxis);
    inputBtnMove = input;
}

// The tokens go back to 0, the value they have when no bar was subscribed.
void InputPlayerCtrlV3::OnDestroy() {
    onKiChange.Unsubscribe(barKiToken);
    onHpChange.Unsubscribe(barHpToken);
    barKiToken = barHpToken = 0;
}

// ---- spawn and the hand-shake

const EntityBattleBoosts* InputPlayerCtrlV3::VersusBoosts() const {
    // The result points into the battle manager's own copy, so it is not for the caller to free or
    // keep beyond this battle. Callers read nullptr as no boosts.
    GPV3* gp = GPV3::Instance.get();
    if (!gp || !gp->battleInfo || gp->battleInfo->mode != GameMode::Versus) return nullptr;
    return &gp->battleBoosts;
}

// The name comes from heroName, which must be set before the call, while the portrait follows the
// id passed in.
void InputPlayerCtrlV3::ShowHeroOnBar(int portraitHeroId) {
    HeroBarCtrl* bar = heroBarCtrl.get();
    if (!bar) return;
    bar->SetHeroName(heroName);
    bar->SetHeroImg(HeroesMng::Instance()->GetGPAvatar(portraitHeroId), false);
}

// Replaces any earlier hero. HP, name and portrait come from the chosen asset even when the body
// placed is its basic form; power comes from the placed body.
void InputPlayerCtrlV3::InstanceHeroPrefab(std::shared_ptr<const HeroAsset> asset) {
    if (!asset) {
        ae::Log::Error("Player: no hero asset to spawn");
        return;
    }
    // The camera lets go of the old body before it is destroyed, and the destruction is immediate
    // so that two bodies never stand in the scene together.
    if (CoreControllerV3* old = coreCtrl.get()) {
        CameraUnfollow(old->transform());
        ae::DestroyImmediate(old->gameObject());
        coreCtrl.reset();
    }
    heroPrefab = asset;
    inputCanTransform = asset->hasTransform;
    ShowTransformButton(asset->hasTransform);
    heroName = asset->heroName;

    // A transformed form chosen in the menu fights as its basic form until it transforms.
    const bool separate = IsSeparateForm(*asset);
    // Stays the chosen asset when the basic form fails to load, so the fighter is still placed.
    std::shared_ptr<const HeroAsset> bodyAsset = asset;
    if (separate) {
        std::string path = HeroAsset::PathOf(asset->basicHeroId);
        if (auto basic = HeroAsset::Load(path))
            bodyAsset = basic;
        else
            ae::Log::Error(ae::Str("Player: basic form ", path, " of ", asset->source,
                                   " is missing; the fighter starts in the chosen form"));
    }
    CoreControllerV3* body = SpawnBody(*bodyAsset, startPos, 0);
    if (!body) {
        ae::Log::Error(ae::Str("Player: hero asset ", bodyAsset->source, " made no body; the fighter is not placed"));
        return;
    }
    coreCtrl = body;

    const EntityBattleBoosts* boosts = VersusBoosts();
    // With the HP boost a hero of 1000 HP starts at 1300 of 1300. Ki starts at 100 of 200, or at
    // 200 of 200 with its boost.
    float full = asset->maxHp;
    if (boosts && boosts->boostHp) full *= kBoost;
    ResetHp(full, full);
    ResetKi(boosts && boosts->boostKi ? kFullKi : kStartKi, kFullKi);
    // A body of power 100 that transforms in place starts at 75, or 97.5 with the power boost. A
    // separate form starts with its basic body's full power, since the weaker body is already the
    // handicap.
    power = separate ? body->power : (inputCanTransform ? kUntransformedPower : 1.f) * body->power;
    if (boosts && boosts->boostPower) power *= kBoost;

    inputRotation = RotationType::AUTO;
    inputSkill2Type = body->skill2Type;
    body->inputCtrl = this;
    ShowHeroOnBar(asset->heroId);
    body->gameObject()->layer = HeroAsset::LayerIndex("Player");
    body->gameObject()->tag = "Player";
    CameraFollow(body->transform());

    // Whichever controller places its hero second readies both.
    GPV3* gp = GPV3::Instance.get();
    if (!gp) return;
    gp->loadPlayer = true;
    if (!gp->loadEnemy) return;
    gp->isGameReady = true;
    if (gp->inputPlayerCtrl) gp->inputPlayerCtrl->ReadyToPlay();
    if (gp->inputEnemyCtrl) gp->inputEnemyCtrl->ReadyToPlay();
}

// Clears the input first so that nothing pressed before the fight is acted on. The state machine
// is not started here; that waits for PlayGame.
void InputPlayerCtrlV3::ReadyToPlay() {
    input = inputBtnMove = {0, 0};
    inputBtnDefense = inputBtnBuffKi = inputBtnAttack = inputBtnFlash = false;
    inputBtnSkill1 = inputBtnSkill2 = inputBtnSkill3 = inputBtnTransform = false;
    ready = true;
    if (coreCtrl) coreCtrl->ready = true;
}

// Needs the machine and states that Start builds; without a machine the call has no effect.
void InputPlayerCtrlV3::PlayGame() {
    if (!stateMachine) return;
    stateMachine->ready = true;
    stateMachine->Initialize(stateIdle.get());
}

// Stops polling and states but leaves the body in place with its own ready flag unchanged.
void InputPlayerCtrlV3::QuitGame() {
    ready = false;
    if (stateMachine) stateMachine->ready = false;
}

// ---- actions and what the computer is told of them

InputEnemyCtrlV3* InputPlayerCtrlV3::EnemyCtrl() const {
    InputControllerV3* t = targetInputCtrl.get();
    // Looked up on every call, so a changed target is followed. An opponent without the computer's
    // controller gives nullptr, which is why each caller tests the result.
    return t ? t->gameObject()->GetComponent<InputEnemyCtrlV3>() : nullptr;
}

void InputPlayerCtrlV3::LaunchAttack(int attackId) {
    if (auto* e = EnemyCtrl()) e->inputTargetAttack = true;
    if (coreCtrl) coreCtrl->LaunchAttack(attackId);
}

void InputPlayerCtrlV3::EndAttack() {
    if (auto* e = EnemyCtrl()) e->inputTargetAttack = true;
}

// StateAttack calls this on each late frame of the fifth swing in which no other action was
// chosen, so the flags can be raised many times in one combo.
void InputPlayerCtrlV3::EndAttackComboNotify() {
    if (auto* e = EnemyCtrl()) {
        e->inputTargetAttack = true;
        e->inputTargetEndCombo = true;
    }
}

// The looping sound is started with the argument 0, and EndBuffKi must pass the same value to stop
// it.
void InputPlayerCtrlV3::LaunchBuffKi() {
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) {
        s->PlayStartBuffSound();
        s->PlayBuffSound(0);
    }
    if (coreCtrl) coreCtrl->LaunchBuffKi();
}

void InputPlayerCtrlV3::EndBuffKi() {
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) s->StopBuffSound(0);
    // Lowers the held flag until the next poll reads the button again, so whatever runs later in
    // this frame no longer sees a request to charge.
    inputBtnBuffKi = false;
    if (coreCtrl) coreCtrl->EndBuffKi();
}

// The three skill launches share one order: pay the Ki, put the notice on the opponent's
// controller, then start the body's move. The notice is on the base controller, so it reaches any
// kind of opponent.
void InputPlayerCtrlV3::LaunchSkill1() {
    UseSkill1Ki();
    if (targetInputCtrl) targetInputCtrl->inputTargetSkill1 = true;
    if (coreCtrl) coreCtrl->LaunchSkill1();
}

void InputPlayerCtrlV3::LaunchSkill2() {
    UseSkill2Ki();
    if (targetInputCtrl) targetInputCtrl->inputTargetSkill2 = true;
    if (coreCtrl) coreCtrl->LaunchSkill2();
}

void InputPlayerCtrlV3::LaunchSkill3() {
    UseSkill3Ki();
    if (targetInputCtrl) targetInputCtrl->inputTargetSkill3 = true;
    if (coreCtrl) coreCtrl->LaunchSkill3();
}

void InputPlayerCtrlV3::LaunchSkill2Loss() {
    if (stateSkill2) stateSkill2->win = false;
    // The hit pushes away from the opponent, hence the negated vector. It must be stored before
    // the state change, because StateHit enters through LaunchHit, which takes no argument.
    inputHit = NewHit(0, -inputNormalizedVector, HitInfo::kHeavy, 0, 1, 0, AttackType::Normal);
    ChangeState(stateHit.get());
}

void InputPlayerCtrlV3::CancelSkill1() {
    if (coreCtrl) coreCtrl->CancelSkill1();
}

// A dash, a skill or a knock-back that ends after the fight is over leaves the fighter in its
// win or lost state.
bool InputPlayerCtrlV3::IsFightOver() const {
    // Without a machine the fight counts as still running, so the End methods below go on to the
    // base controller.
    if (!stateMachine) return false;
    StateV3* s = stateMachine->CurrentState();
    return s && (s == stateWin.get() || s == stateLost.get());
}

void InputPlayerCtrlV3::EndFlash() {
    if (!IsFightOver()) InputControllerV3::EndFlash();
}

void InputPlayerCtrlV3::EndSkill2() {
    if (!IsFightOver()) InputControllerV3::EndSkill2();
}

void InputPlayerCtrlV3::EndSkill3() {
    if (!IsFightOver()) InputControllerV3::EndSkill3();
}

void InputPlayerCtrlV3::EndHit() {
    if (!IsFightOver()) InputControllerV3::EndHit();
}

// ---- the computer's transformation

void InputPlayerCtrlV3::OnTargetLaunchTransform() {
    if (coreCtrl) coreCtrl->HideAllActiveSkill();
    // The charged skill ends here without its completion: its phase is over too.
    if (stateMachine && stateMachine->CurrentState() == stateSkill2.get()) inputSkill2State = Skill2State::NONE;
    ChangeState(stateIdle.get());
    // Only the machine and the body are held. The controller's own ready flag stays up, so
    // geometry and polling continue during the opponent's transformation.
    if (stateMachine) stateMachine->ready = false;
    if (coreCtrl) coreCtrl->ready = false;
}

void InputPlayerCtrlV3::OnTargetEndTransform() {
    if (coreCtrl) coreCtrl->ready = true;
    if (stateMachine) stateMachine->ready = true;
}

// ---- the player's transformation

void InputPlayerCtrlV3::LaunchTransform() {
    inputTransform = true;
    InputControllerV3* t = targetInputCtrl.get();
    if (t) {
        t->inputTargetTransform = true;
        t->Pause();
        t->HideAnim();
    }
    StartCoroutine(LaunchTransformCoroutine());
    if (coreCtrl) coreCtrl->LaunchTransform();
    ShowTransformButton(false);
}

ae::Routine InputPlayerCtrlV3::LaunchTransformCoroutine() {
    GPV3* gp = GPV3::Instance.get();
    // The routine sleeps between steps and the scene can change meanwhile, so the manager is
    // reached through a Ref that is tested again after each wait.
    ae::Ref<GPV3> gpRef(gp);
    // The body only turns about z: the effect takes the lean toward the opponent.
    const float effectRotation = CoreControllerV3::LeanAngle(inputNormalizedVector);
    CameraCtrl* cam = gp ? gp->cameraCtrl.get() : nullptr;
    if (cam && coreCtrl) cam->FocusMe(coreCtrl->transform());
    if (GPUICtrl::Instance) GPUICtrl::Instance->HideBtns();
    co_await ae::Wait(0.2f);

    if (gpRef && coreCtrl) gpRef->PlayTransformEff(coreCtrl->transform(), effectRotation);
    if (gpRef && gpRef->cameraCtrl) gpRef->cameraCtrl->CameraShakeTransform();
    co_await ae::Wait(1.3f);

    // The body is swapped 1.5 s in, after the effect has been playing for 1.3 s.
    InstanceHeroTransform();
    co_await ae::Wait(1.5f);

    inputTransform = false;
    // One transformation per spawn: only placing a hero again can set this back to true.
    inputCanTransform = false;
    // Fetched anew after the waits. No wait follows, so the plain pointer can be used down to the
    // end of the routine.
    InputControllerV3* t = targetInputCtrl.get();
    if (t) {
        t->inputTargetTransform = false;
        t->Play();
    }
    // A win or lost state entered during the waits is kept, and its machine stays stopped.
    if (!IsFightOver()) {
        ChangeState(stateIdle.get());
        if (stateMachine) stateMachine->ready = true;
    }
    if (GPUICtrl::Instance) GPUICtrl::Instance->ShowBtns();
    if (t) t->ShowAnim();
    if (gpRef && gpRef->cameraCtrl && coreCtrl) gpRef->cameraCtrl->EndFocusMe(coreCtrl->transform());
}

void InputPlayerCtrlV3::InstanceHeroTransform() {
    if (!heroPrefab) return;
    // The separate form's body replaces the basic one; aura, Ki 0 of the form's full Ki, readied.
    TransformIntoHeroPrefab("Player", "Player");
    const EntityBattleBoosts* boosts = VersusBoosts();
    // Drops the reduced share used before transforming: a form of power 100 now fights at 100, or
    // at 130 with the boost.
    power = heroPrefab->power * (boosts && boosts->boostPower ? kBoost : 1.f);
    if (coreCtrl) coreCtrl->SetPlayerSign();
}

// ---- HP, pause, end of the fight, hiding

void InputPlayerCtrlV3::AddHp(float amount) {
    SetHp(hp() + amount);  // not clamped: the fight ends instead
    if (hp() <= 0) Loss();
}

void InputPlayerCtrlV3::Pause() {
    if (coreCtrl) coreCtrl->Pause();
}

void InputPlayerCtrlV3::Play() {}

// Reached from the opponent's defeat. EndGame is told true, meaning the player won, and the early
// return keeps a second call from reporting the result again.
void InputPlayerCtrlV3::Win() {
    if (stateMachine && stateMachine->CurrentState() == stateWin.get()) return;  // reported once
    StopCoroutine(hitTracker);  // a pending return to idle
    if (GPV3::Instance) GPV3::Instance->EndGame(true);
    ChangeState(stateWin.get());
    if (stateMachine) stateMachine->ready = false;
    ready = false;
}

// Does not call EndGame itself; it tells the opponent's controller that it has won and then enters
// the lost state. Lowering ready last ends geometry and polling for this fighter.
void InputPlayerCtrlV3::Loss() {
    if (stateMachine && stateMachine->CurrentState() == stateLost.get()) return;  // knocked out once
    StopCoroutine(hitTracker);
    if (GPV3::Instance) GPV3::Instance->isGameReady = false;
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->ClearBuffSound();
    if (targetInputCtrl) targetInputCtrl->Win();
    ChangeState(stateLost.get());
    if (stateMachine) stateMachine->ready = false;
    ready = false;
}

// Undoes HideAnim. Movement permission and the top bar are switched even when there is no body, so
// the two calls must stay paired.
void InputPlayerCtrlV3::ShowAnim() {
    if (CoreControllerV3* body = coreCtrl.get()) {
        body->ShowAnim();
        body->ShowSign();
    }
    allowMove = true;
    if (GPUICtrl::Instance) GPUICtrl::Instance->ShowTopBar();
}

void InputPlayerCtrlV3::HideAnim() {
    if (CoreControllerV3* body = coreCtrl.get()) {
        body->HideAnim();
        body->HideSign();
    }
    allowMove = false;
    if (GPUICtrl::Instance) GPUICtrl::Instance->HideTopBar();
}
