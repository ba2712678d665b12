/*
 * Runs the computer-controlled fighter: it places the body, chooses its figures and tuning row,
 * runs the AI state machine each frame and turns the states' decisions into calls on the body. A
 * fight goes from InstanceHeroPrefab, which spawns and sets HP, Ki and power, to ReadyToPlay,
 * which opens the geometry step of Update, and then to PlayGame, which starts the machine in idle.
 * States call the Launch methods, and the End methods move the machine on when an action is over.
 * Damage arrives as a record in inputHit, is applied by LaunchHit or LaunchHitInDefense, and may
 * end in Loss. Once the machine is in its win or loss state, IsOver holds and late callbacks no
 * longer change the state.
 */
#include "battle/fighter/input_enemy_ctrl_v3.h"

#include <algorithm>

#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/ai_states/state_ai_attack.h"
#include "battle/fighter/ai_states/state_ai_buff.h"
#include "battle/fighter/ai_states/state_ai_defense.h"
#include "battle/fighter/ai_states/state_ai_flash.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle.h"
#include "battle/fighter/ai_states/state_ai_idle_defense.h"
#include "battle/fighter/ai_states/state_ai_loss.h"
#include "battle/fighter/ai_states/state_ai_move.h"
#include "battle/fighter/ai_states/state_ai_skill1.h"
#include "battle/fighter/ai_states/state_ai_skill2.h"
#include "battle/fighter/ai_states/state_ai_skill3.h"
#include "battle/fighter/ai_states/state_ai_transform.h"
#include "battle/fighter/ai_states/state_ai_win.h"
#include "battle/fighter/ai_states/state_machine_ai_v3.h"
#include "battle/scene/enemy_bar_ctrl.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/gpui_ctrl.h"
#include "data/ai_hero_level_data.h"
#include "data/db.h"
#include "data/heroes_mng.h"
#include "data/story_lvls_data.h"
#include "engine/core/log.h"

namespace {

// A level outside the table takes the nearest row: with 4 rows, level 9 gives row 3 and level -2
// gives row 0. The table must hold at least one row, since the clamp needs an upper bound that is
// not below 0.
const EntityAIHeroLevel* TuningRow(int level) {
    const auto& rows = AIHeroLevelData::AIHeroLvls();
    int i = std::clamp(level, 0, static_cast<int>(rows.size()) - 1);
    return &rows[static_cast<std::size_t>(i)];
}

// The battle manager's camera goes first and the camera's own instance is the fallback. The result
// can still be null, so callers test it.
CameraCtrl* BattleCamera() {
    if (GPV3::Instance && GPV3::Instance->cameraCtrl) return GPV3::Instance->cameraCtrl.get();
    return CameraCtrl::Instance.get();
}

LevelOfDifficult DifficultyOutsideStory() {
    return GPV3::Instance ? GPV3::Instance->aiLvl : LevelOfDifficult::Easy;
}

// The power factor of a difficulty (applied at spawn and again after a transformation).
float PowerFactor(LevelOfDifficult level) {
    switch (level) {
        case LevelOfDifficult::Normal: return 1.1f;
        case LevelOfDifficult::Hard: return 1.2f;
        case LevelOfDifficult::Extreme: return 1.3f;
        default: return 1.f;
    }
}

// The HP bonus is half the power bonus at each difficulty: Hard gives 10% more HP against 20% more
// power.
float HpFactor(LevelOfDifficult level) {
    switch (level) {
        case LevelOfDifficult::Normal: return 1.05f;
        case LevelOfDifficult::Hard: return 1.1f;
        case LevelOfDifficult::Extreme: return 1.15f;
        default: return 1.f;
    }
}

// The fight's record: the game state's once it has loaded, else the battle manager's.
const EntityBattleInfo* FightInfo() {
    // A game state that is still loading, or has no fight record, falls through to the battle
    // manager. The pointer is borrowed, and null means that neither has a record.
    if (Db* db = ae::FindObjectOfType<Db>(); db && db->loadDbSuccess() && db->battleInfo) return db->battleInfo.get();
    if (GPV3::Instance && GPV3::Instance->battleInfo) return GPV3::Instance->battleInfo.get();
    return nullptr;
}

}  // namespace

InputEnemyCtrlV3::InputEnemyCtrlV3() { inputType = InputType::COM; }

InputEnemyCtrlV3::~InputEnemyCtrlV3() = default;

GameMode InputEnemyCtrlV3::FightMode() {
    // With no record at all the fight counts as Versus, which matches the branch
    // InstanceHeroPrefab takes in that case.
    const EntityBattleInfo* info = FightInfo();
    return info ? info->mode : GameMode::Versus;
}

// Both limits are exclusive, so a distance equal to a limit belongs to the nearer zone. With
// distance0 = 8 and distance1 = 3, 8.5 is far, 8 is warning and 3 is danger. The row needs
// distance0 above distance1, or the warning zone can never come up.
int InputEnemyCtrlV3::AlertZone(float distance, const EntityAIHeroLevel& row) {
    if (distance > row.distance0) return kZoneFar;
    if (distance > row.distance1) return kZoneWarning;
    return kZoneDanger;
}

// The end of the fight has no flag of its own; it is read from the machine's current state.
// Building a new machine is therefore what clears it, and before there is a machine the fight is
// not over.
bool InputEnemyCtrlV3::IsOver() const {
    if (!stateMachineAIV3) return false;
    const StateAIV3* s = stateMachineAIV3->CurrentState();
    return s && (s == stateAIWin.get() || s == stateAILoss.get());
}

// For callbacks that may come after the knockout, such as the end of an attack: without the test
// they would pull a finished fighter out of its win or loss state and back to idle.
void InputEnemyCtrlV3::ChangeStateUnlessOver(StateAIV3* s) {
    if (stateMachineAIV3 && !IsOver()) stateMachineAIV3->ChangeState(s);
}

// ---- machine

void InputEnemyCtrlV3::InitNormalStateAIMachine() {
    // Row 0 only fills the pointer until a spawn or the demo start picks the real row.
    aiHeroLvl = TuningRow(0);
    stateMachineAIV3 = std::make_unique<StateMachineAIV3>(this);
    // The states are constructed with this raw pointer, so the machine must exist first, and
    // replacing the machine means replacing every state with it.
    StateMachineAIV3* m = stateMachineAIV3.get();
    stateAIIdle = std::make_unique<StateAI_Idle>(m);
    stateAIIdleDefense = std::make_unique<StateAI_Idle_Defense>(m);
    stateAIMove = std::make_unique<StateAI_Move>(m);
    stateAIAttack = std::make_unique<StateAI_Attack>(m);
    stateAIBuff = std::make_unique<StateAI_Buff>(m);
    stateAIFlash = std::make_unique<StateAI_Flash>(m);
    stateAISkill1 = std::make_unique<StateAI_Skill1>(m);
    stateAISkill2 = std::make_unique<StateAI_Skill2>(m);
    stateAISkill3 = std::make_unique<StateAI_Skill3>(m);
    stateAIDefense = std::make_unique<StateAI_Defense>(m);
    stateAITransform = std::make_unique<StateAI_Transform>(m);
    stateAIHit = std::make_unique<StateAI_Hit>(m);
    stateAIWin = std::make_unique<StateAI_Win>(m);
    stateAILoss = std::make_unique<StateAI_Loss>(m);
}

// Story fights use the same states; their difference lies in the figures and the tuning row that
// InstanceHeroPrefab sets.
void InputEnemyCtrlV3::InitStoryStateAIMachine() { InitNormalStateAIMachine(); }

void InputEnemyCtrlV3::EnsureMachine() {
    // Start, spawning, ReadyToPlay and PlayGame all call this, so none of them depends on another
    // having run first. An existing machine is kept, even if the mode has changed since.
    if (stateMachineAIV3) return;
    if (FightMode() == GameMode::Story)
        InitStoryStateAIMachine();
    else
        InitNormalStateAIMachine();
}

// ---- start-up and frame

void InputEnemyCtrlV3::Start() {
    if (EnemyBarCtrl* bar = enemyBarCtrl.get()) {
        // The callbacks hold a Ref and test it on each call instead of keeping the raw pointer, as
        // the bar may go away before this controller does. Subscribing before the demo's ResetKi
        // and ResetHp lets the bar receive those first values.
        ae::Ref<EnemyBarCtrl> ref(bar);
        barKiToken = onKiChange.Subscribe([ref](float ki, float full) {
            if (ref) ref->OnKiChange(ki, full);
        });
        barHpToken = onHpChange.Subscribe([ref](float value, float full) {
            if (ref) ref->OnHpChange(value, full);
        });
    }
    EnsureMachine();
    CoreControllerV3* body = coreCtrl.get();
    // Only a demo goes on from here; in other fights InstanceHeroPrefab sets up the body and its
    // figures.
    if (!demo || !body) return;
    // The body already stands in the scene.
    heroId = body->heroId;
    heroName = body->gameObject()->name;
    ResetKi(100, 200);
    power = body->power;
    ResetHp(body->maxHp, body->maxHp);
    aiHeroLvl = TuningRow(1);
    body->transform()->SetPosition(startPos);
    CameraFollow(body->transform());
    inputCanTransform = heroPrefab && heroPrefab->hasTransform;
    ShowHeroOnBar(heroId);
    inputSkill2Type = body->skill2Type;
    body->gameObject()->layer = HeroAsset::LayerIndex("Enemy");
    body->gameObject()->tag = "Enemy";
    // A controller already set on the body is kept here, whereas AfterSpawn always takes the body
    // over.
    if (!body->inputCtrl) body->inputCtrl = this;
    ReadyToPlay();
}

void InputEnemyCtrlV3::OnDestroy() {
    onKiChange.Unsubscribe(barKiToken);
    onHpChange.Unsubscribe(barHpToken);
}

void InputEnemyCtrlV3::ShowHeroOnBar(int portraitHeroId) {
    EnemyBarCtrl* bar = enemyBarCtrl.get();
    if (!bar) return;
    // The name comes from the heroName field, so callers set that before this call; the portrait
    // follows the id passed in.
    bar->SetHeroName(heroName);
    bar->SetHeroImg(HeroesMng::Instance()->GetGPAvatar(portraitHeroId), false);
}

void InputEnemyCtrlV3::Update() {
    // Two separate gates: the controller's ready covers the distance and zone, the machine's ready
    // covers the states. Between ReadyToPlay and PlayGame the geometry is kept up to date while no
    // state runs yet.
    if (ready) {
        if (debug && coreCtrl) coreCtrl->ShowDebugRay();
        UpdateGeometry();
        if (aiHeroLvl) inputAlertDistance = AlertZone(inputTargetDistance, *aiHeroLvl);
    }
    StateMachineAIV3* m = stateMachineAIV3.get();
    if (!m || !m->ready) return;
    if (StateAIV3* s = m->CurrentState()) s->HandleInput();
    // The current state is fetched again because HandleInput may have changed it; LogicUpdate then
    // runs on the new state in the same frame.
    if (StateAIV3* s = m->CurrentState()) s->LogicUpdate();
}

// ---- spawn, readiness, start and quit

CoreControllerV3* InputEnemyCtrlV3::SpawnAt(const HeroAsset& asset) {
    // coreCtrl is assigned only on success, so after a nullptr the callers return without touching
    // the body.
    CoreControllerV3* body = SpawnBody(asset, startPos, 0);
    if (!body) {
        ae::Log::Error(ae::Str("Computer opponent: the hero asset ", asset.source, " made no body; nobody is placed"));
        return nullptr;
    }
    coreCtrl = body;
    return body;
}

void InputEnemyCtrlV3::InstanceHeroPrefab(std::shared_ptr<const HeroAsset> prefab) {
    EnsureMachine();
    // The old body leaves the camera's targets before it is destroyed, since its transform is
    // needed for that, and it is gone before the new one is made.
    if (CoreControllerV3* old = coreCtrl.get()) {
        CameraUnfollow(old->transform());
        ae::DestroyImmediate(old->gameObject());
        coreCtrl.reset();
    }
    if (!prefab) {
        ae::Log::Error("Computer opponent: no hero asset to spawn; nobody is placed");
        return;
    }
    heroPrefab = prefab;
    heroName = prefab->heroName;
    CoreControllerV3* body = nullptr;
    const EntityBattleInfo* info = FightInfo();
    if (!info || info->mode != GameMode::Story) {
        // The difficulty's numeric value is used directly as the index of the tuning row.
        LevelOfDifficult level = DifficultyOutsideStory();
        aiHeroLvl = TuningRow(static_cast<int>(level));
        inputCanTransform = prefab->hasTransform;
        if (prefab->hasTransform && prefab->basicHeroId != -1) {
            // The fight begins in the basic form; the chosen asset is the form to transform into.
            std::string path = HeroAsset::PathOf(prefab->basicHeroId);
            auto basic = HeroAsset::Load(path);
            if (!basic) {
                ae::Log::Error(ae::Str("Computer opponent: the basic form ", path, " is missing; nobody is placed"));
                return;
            }
            body = SpawnAt(*basic);
            if (!body) return;
            // Full HP comes from the chosen form although the basic one is standing there, because
            // the later transformation leaves HP unchanged. Power and crit are those of the basic
            // body until InstanceHeroTransform replaces them.
            ResetHp(prefab->maxHp, prefab->maxHp);
            ResetKi(100, 200);
            power = body->power;
            crit = body->crit;
        } else {
            body = SpawnAt(*prefab);
            if (!body) return;
            ResetHp(prefab->maxHp, prefab->maxHp);
            ResetKi(100, 200);
            // A form that can still transform in place holds back a quarter of its power.
            float f = inputCanTransform ? 0.75f : 1.f;
            power = f * body->power;
            crit = f * body->power;
        }
        // Comes last because it multiplies the power and full HP set just above.
        ApplyAILvl(level);
    } else {
        // A story opponent never transforms, and its HP, Ki, power and crit come from the level's
        // record instead of the asset. The difficulty factors are not applied to it, and its
        // tuning row is always row 1.
        inputCanTransform = false;
        storyState = info->storyState;
        storyLevel = info->storyLevel;
        const EntityStoryLvl* lvl = StoryLvlsData::GetLevelData(storyState, storyLevel);
        if (!lvl) {
            ae::Log::Error(ae::Str("Computer opponent: no story level ", storyState, "-", storyLevel, "; nobody is placed"));
            return;
        }
        ResetHp(static_cast<float>(lvl->hp), static_cast<float>(lvl->hp));
        ResetKi(100, static_cast<float>(lvl->mp));
        power = static_cast<float>(lvl->atk);
        crit = static_cast<float>(lvl->critical);
        aiHeroLvl = TuningRow(1);
        body = SpawnAt(*prefab);
        if (!body) return;
        body->LaunchTransformedEff();
        inputRotation = RotationType::AUTO;
    }
    AfterSpawn(body);
}

void InputEnemyCtrlV3::AfterSpawn(CoreControllerV3* body) {
    body->inputCtrl = this;
    ShowHeroOnBar(heroPrefab->heroId);
    inputSkill2Type = body->skill2Type;
    body->gameObject()->layer = HeroAsset::LayerIndex("Enemy");
    body->gameObject()->tag = heroTag;
    CameraFollow(body->transform());
    // Whichever controller places its hero second readies both.
    GPV3* gp = GPV3::Instance.get();
    // Without a battle manager the body is placed but not readied here. If the player is not
    // loaded yet, only loadEnemy is set, and readying is left to the other side.
    if (!gp) return;
    gp->loadEnemy = true;
    if (!gp->loadPlayer) return;
    gp->isGameReady = true;
    if (targetInputCtrl) targetInputCtrl->ReadyToPlay();
    ReadyToPlay();
}

// Works on the current values, so it must run once per spawn, after they are freshly set; a second
// call would multiply again. On Hard, power 100 becomes 120 and full HP 1000 becomes 1100, with HP
// refilled to the new maximum. Crit is not scaled.
void InputEnemyCtrlV3::ApplyAILvl(LevelOfDifficult level) {
    if (level == LevelOfDifficult::Easy) return;
    power *= PowerFactor(level);
    float full = maxHp * HpFactor(level);
    ResetHp(full, full);
}

void InputEnemyCtrlV3::ReadyToPlay() {
    EnsureMachine();
    // These calls wait until now because the machine is built with tuning row 0 and the spawn
    // chooses the real row only afterwards.
    stateAIIdle->SetAILevel();
    stateAIBuff->SetAILevel();
    stateAIMove->SetAILevel();
    stateAIIdleDefense->SetAILevel();
    ready = true;
    if (coreCtrl) coreCtrl->ready = true;
}

void InputEnemyCtrlV3::PlayGame() {
    EnsureMachine();
    // Opens the second gate in Update, so that the states begin to run, starting from idle.
    stateMachineAIV3->ready = true;
    stateMachineAIV3->Initialize(stateAIIdle.get());
}

void InputEnemyCtrlV3::QuitGame() {
    ready = false;
    if (stateMachineAIV3) stateMachineAIV3->ready = false;
    // The body is only switched off, not destroyed, and coreCtrl still refers to it.
    if (coreCtrl) coreCtrl->gameObject()->SetActive(false);
}

void InputEnemyCtrlV3::Replay() {
    // The machine is rebuilt outright because EnsureMachine would keep the old one, still in its
    // win or loss state, and IsOver would go on blocking state changes.
    if (FightMode() == GameMode::Story)
        InitStoryStateAIMachine();
    else
        InitNormalStateAIMachine();
    inputRotation = RotationType::AUTO;
    if (CoreControllerV3* old = coreCtrl.get()) {
        CameraUnfollow(old->transform());
        ae::DestroyImmediate(old->gameObject());
        coreCtrl.reset();
    }
    inputFlip = true;
    inputCanTransform = false;
    // heroPrefab is still the originally chosen asset, so a fighter that ended the last fight
    // transformed starts again in its basic form, and inputCanTransform is worked out anew.
    InstanceHeroPrefab(heroPrefab);
}

// ---- actions the states call

void InputEnemyCtrlV3::LaunchMovement() {
    // The direction is the unit vector kept by UpdateGeometry, so this movement heads straight for
    // the opponent.
    inputBtnMove = inputNormalizedVector;
    if (coreCtrl) coreCtrl->LaunchMovement(inputBtnMove);
}

void InputEnemyCtrlV3::EndMovement() {
    inputBtnMove = {0, 0};
    if (coreCtrl) coreCtrl->EndMovement();
}

void InputEnemyCtrlV3::LaunchAttack(int attackId) {
    if (coreCtrl) coreCtrl->LaunchAttack(attackId);
}

// The combo step is ignored: the flag simply lets the attack state go on to its next blow.
void InputEnemyCtrlV3::AllowNextAttack(int) { stateAIAttack->allowNext = true; }

void InputEnemyCtrlV3::EndAttack() { ChangeStateUnlessOver(stateAIIdle.get()); }

void InputEnemyCtrlV3::LaunchBuffKi() {
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) {
        // The argument 1 must match the one EndBuffKi passes to StopBuffSound, or the charging
        // sound would not be the one stopped.
        s->PlayStartBuffSound();
        s->PlayBuffSound(1);
    }
    if (coreCtrl) coreCtrl->LaunchBuffKi();
}

void InputEnemyCtrlV3::EndBuffKi() {
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) s->StopBuffSound(1);
    if (coreCtrl) coreCtrl->EndBuffKi();
}

void InputEnemyCtrlV3::EndFlash() {
    if (!stateAIFlash || IsOver()) return;
    // Unlike EndAttack, which goes straight to idle, the way out of a flash is left to the flash
    // state.
    stateAIFlash->ComputeExitFlash();
}

void InputEnemyCtrlV3::LaunchSkill1() {
    // The price is taken without testing whether there is enough Ki; that check belongs to the
    // caller.
    UseSkill1Ki();
    if (coreCtrl) coreCtrl->LaunchSkill1();
}

void InputEnemyCtrlV3::EndSkill1() {}

void InputEnemyCtrlV3::EndSkill2() { ChangeStateUnlessOver(stateAIIdle.get()); }
bool InputEnemyCtrlV3::InSkill2State() const {
    return stateMachineAIV3 && stateAISkill2 && stateMachineAIV3->CurrentState() == stateAISkill2.get();
}

void InputEnemyCtrlV3::LaunchSkill2Loss() {
    if (!stateMachineAIV3 || IsOver()) return;
    stateAISkill2->win = false;
    // A heavy push of no damage, away from the player.
    inputHit = NewHit(0, -inputNormalizedVector, HitInfo::kHeavy, 0, 1, 0, AttackType::Normal);
    // The push is stored in inputHit before the state changes, because LaunchHit takes its hit
    // from that slot. IsOver was tested above, so the plain ChangeState is enough.
    stateMachineAIV3->ChangeState(stateAIHit.get());
}

void InputEnemyCtrlV3::EndSkill3() { ChangeStateUnlessOver(stateAIIdle.get()); }

void InputEnemyCtrlV3::LaunchIdleDefense() {
    if (coreCtrl) coreCtrl->LaunchIdleDefense();
}

void InputEnemyCtrlV3::CancelAllInputSkill() {
    // Only the three skill warnings are cleared; inputTargetSkill2State and the transformation
    // flag keep their values.
    inputTargetSkill2 = false;
    inputTargetSkill3 = false;
    inputTargetSkill1 = false;
}

void InputEnemyCtrlV3::CancelFlash() {
    if (coreCtrl) coreCtrl->CancelFlash();
}

void InputEnemyCtrlV3::CancelSkill1() {
    if (coreCtrl) coreCtrl->CancelSkill1();
}

void InputEnemyCtrlV3::CancelSkill2() {
    if (coreCtrl) coreCtrl->CancelSkill2();
}

void InputEnemyCtrlV3::CancelSkill3() {
    if (coreCtrl) coreCtrl->CancelSkill3();
}

// ---- hits and HP

void InputEnemyCtrlV3::LaunchHit() {
    // The record is held locally and shared with currentHitInfo. At the end inputHit gets a new
    // record instead of being wiped in place, which would also erase the hit being played.
    HitInfoRef hit = inputHit;
    currentHitInfo = hit;
    // A heavy hit takes turning away from the automatic aim; EndHit gives it back unless the fight
    // is over.
    if (hit->hitType == HitInfo::kHeavy) inputRotation = RotationType::MANUAL;
    if (coreCtrl) coreCtrl->LaunchHit();
    // HP drops after the body has begun its hit, so if this blow is the last one, the loss state
    // is entered after the hit was launched and not before it.
    AddHp(-hit->damage);
    inputHit = NewHit();
}

void InputEnemyCtrlV3::LaunchHitInDefense() {
    HitInfoRef hit = inputHit;
    // A blocked hit still costs a tenth of its damage, 5 HP for a hit of 50, and can therefore
    // knock the fighter out.
    AddHp(-0.1f * hit->damage);
    if (coreCtrl) coreCtrl->LaunchHitInDefense(hit->attackType);
    inputHit = NewHit();
}

void InputEnemyCtrlV3::EndHit() {
    // A finished fight keeps its state and the turning its end set.
    bool over = IsOver();
    if (!over && stateAIHit) {
        stateAIHit->ComputeEndHit();
        inputRotation = RotationType::AUTO;
    }
    // Done even after the fight is over, so that no finished hit remains recorded as the one being
    // played.
    currentHitInfo = NewHit();
    if (coreCtrl) coreCtrl->EndHit();
}

void InputEnemyCtrlV3::LaunchMoveHit() {
    if (coreCtrl) coreCtrl->LaunchMoveHit();
}

void InputEnemyCtrlV3::AddHp(float amount) {
    // The amount is signed and damage comes in negative. Exactly 0 HP already counts as a
    // knockout: 30 HP with an amount of -30 leads to Loss, or to a full refill in training.
    SetHp(hp() + amount);
    if (hp() > 0) return;
    if (training)
        SetHp(maxHp);  // a training partner is never knocked out
    else
        Loss();
}

// ---- transformations

void InputEnemyCtrlV3::OnTargetLaunchTransform() {
    // Running body routines and visible skills are stopped before the change to idle, so that
    // nothing from the interrupted action goes on during the opponent's transformation.
    if (coreCtrl) {
        coreCtrl->ForceAllCoroutine();
        coreCtrl->HideAllActiveSkill();
    }
    ChangeStateUnlessOver(stateAIIdle.get());
    if (coreCtrl) coreCtrl->ready = false;
}

void InputEnemyCtrlV3::OnTargetEndTransform() {
    if (coreCtrl) coreCtrl->ready = true;
    // After Win or Loss the machine has been stopped for good, and the end of a transformation
    // must not start it again.
    if (stateMachineAIV3 && !IsOver()) stateMachineAIV3->ready = true;
}

void InputEnemyCtrlV3::Pause() {
    if (stateMachineAIV3) stateMachineAIV3->Pause();
    // Pausing reuses the freeze made for an opponent's transformation, so an action under way is
    // dropped and an unfinished fight goes on from idle after Play.
    OnTargetLaunchTransform();
    if (coreCtrl) coreCtrl->Pause();
}

void InputEnemyCtrlV3::Play() {
    if (stateMachineAIV3) stateMachineAIV3->Play();
    OnTargetEndTransform();
    if (coreCtrl) coreCtrl->Play();
}

void InputEnemyCtrlV3::LaunchTransform() {
    inputTransform = true;
    // The opponent is frozen first and flagged second; the coroutine undoes both in the same order
    // about 3 seconds later.
    if (InputControllerV3* t = targetInputCtrl.get()) {
        t->OnTargetLaunchTransform();
        t->inputTargetTransform = true;
    }
    transformTracker = StartCoroutine(LaunchTransformCoroutine());
    if (coreCtrl) coreCtrl->LaunchTransform();
}

ae::Routine InputEnemyCtrlV3::LaunchTransformCoroutine() {
    // The waits add up to 0.2 + 1.3 + 1.5 = 3 seconds, with the new form appearing at 1.5.
    // Pointers are tested again after each wait because the objects may have gone in the meantime.
    if (targetInputCtrl) targetInputCtrl->HideAnim();
    // The body only turns about z: the effect leans toward the player.
    float rotation = CoreControllerV3::LeanAngle(inputNormalizedVector);
    if (CameraCtrl* cam = BattleCamera(); cam && coreCtrl) cam->FocusMe(coreCtrl->transform());
    if (GPUICtrl::Instance) GPUICtrl::Instance->HideBtns();
    co_await ae::Wait(0.2f);
    if (GPV3::Instance && coreCtrl) GPV3::Instance->PlayTransformEff(coreCtrl->transform(), rotation, inputFlip);
    if (CameraCtrl* cam = BattleCamera()) cam->CameraShakeTransform();
    co_await ae::Wait(1.3f);
    InstanceHeroTransform();
    co_await ae::Wait(1.5f);
    inputTransform = false;
    // Closes the way to a second transformation until the next spawn decides anew.
    inputCanTransform = false;
    if (InputControllerV3* t = targetInputCtrl.get()) {
        t->OnTargetEndTransform();
        t->inputTargetTransform = false;
    }
    // The fight may have ended during the waits; in that case the end state stays and the machine
    // remains stopped.
    if (stateMachineAIV3 && !IsOver()) {
        stateMachineAIV3->ChangeState(stateAIIdle.get());
        stateMachineAIV3->ready = true;
    }
    if (GPUICtrl::Instance) GPUICtrl::Instance->ShowBtns();
    if (targetInputCtrl) targetInputCtrl->ShowAnim();
    // coreCtrl may now be a different body from the one the camera focused on at the start, so the
    // transform is read afresh.
    if (CameraCtrl* cam = BattleCamera(); cam && coreCtrl) cam->EndFocusMe(coreCtrl->transform());
}

void InputEnemyCtrlV3::InstanceHeroTransform() {
    if (!heroPrefab) return;
    TransformIntoHeroPrefab("Enemy", "Enemy");
    // The new form's own power replaces the old value, so the difficulty factor has to be applied
    // again: 150 on Extreme becomes 195. HP keeps the factor it received at spawn.
    power = heroPrefab->power * PowerFactor(DifficultyOutsideStory());
    crit = heroPrefab->crit;
}

// ---- end of the fight

void InputEnemyCtrlV3::Win() {
    if (IsOver()) return;
    if (GPV3::Instance) GPV3::Instance->EndGame(false);
    if (stateMachineAIV3) {
        // Entering the end state makes IsOver true, so a repeated call returns at once. The
        // machine is closed only afterwards, and from then on Update runs no state.
        stateMachineAIV3->ChangeState(stateAIWin.get());
        stateMachineAIV3->ready = false;
    }
    ready = false;
}

void InputEnemyCtrlV3::Loss() {
    if (IsOver()) return;
    if (GPV3::Instance) GPV3::Instance->isGameReady = false;
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->ClearBuffSound();
    // The loser settles the fight for both sides by calling the opponent's Win before entering its
    // own loss state.
    if (targetInputCtrl) targetInputCtrl->Win();
    if (stateMachineAIV3) {
        stateMachineAIV3->ChangeState(stateAILoss.get());
        stateMachineAIV3->ready = false;
    }
    ready = false;
}

// LaunchWin and LaunchLoss only pass the ending on to the body; the outcome itself is settled in
// Win and Loss.
void InputEnemyCtrlV3::LaunchWin() {
    if (coreCtrl) coreCtrl->LaunchWin();
}

void InputEnemyCtrlV3::LaunchLoss() {
    if (coreCtrl) coreCtrl->LaunchLoss();
}
