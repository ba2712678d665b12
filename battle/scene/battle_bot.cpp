#include "battle/scene/battle_bot.h"

#include "battle/fighter/ai_states/state_ai_attack.h"
#include "battle/fighter/ai_states/state_ai_defense.h"
#include "battle/fighter/ai_states/state_ai_flash.h"
#include "battle/fighter/ai_states/state_ai_hit.h"
#include "battle/fighter/ai_states/state_ai_idle_defense.h"
#include "battle/fighter/ai_states/state_machine_ai_v3.h"
#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/input_player_ctrl_v3.h"
#include "battle/fighter/player_states/state_skill2.h"
#include "battle/fighter/player_states/state_skill3.h"
#include "battle/fighter/player_states/state_transformer.h"
#include "battle/fighter/player_states/state_machine_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/core/log.h"
#include "engine/input/virtual_controls.h"
#include "engine/input/virtual_input.h"

namespace {

constexpr const char* kHeld[] = {"BtnDefense", "BtnBuff", "BtnTransform"};
constexpr int kSwingGap = 13;  // frames between two presses of a combo, inside its chaining window
constexpr float kClose = 4.5f;  // nearer than this the bot fights hand to hand
constexpr float kGuardReach = 6.5f;      // an opponent swinging nearer than this is blocked
constexpr float kInterruptReach = 16.f;  // a shot reaches a charging opponent this far off in time
constexpr int kGuardAfterSwing = 6;      // frames the block outlasts the opponent's swings
constexpr int kGuardAfterSkill = 45;     // and its skill, whose objects are still on their way
constexpr float kNoticeChance = 0.6f;    // of a threat being seen in time
constexpr float kSafeCharge = 8.f;       // farther than this the opponent cannot break off a charge

}  // namespace

BattleBot* BattleBot::Attach(std::uint64_t seed) {
    return ae::GameObject::Create("BattleBot")->AddComponentInit<BattleBot>([&](BattleBot& b) { b.seed = seed; });
}

const char* BattleBot::IntentName(Intent i) {
    switch (i) {
        case Intent::Wait: return "wait";
        case Intent::Approach: return "approach";
        case Intent::Retreat: return "retreat";
        case Intent::Combo: return "combo";
        case Intent::Block: return "block";
        case Intent::Charge: return "charge";
        case Intent::Dash: return "dash";
        case Intent::Shot: return "shot";
        case Intent::Skill2: return "skill2";
        case Intent::Skill3: return "skill3";
        case Intent::Transform: return "transform";
        case Intent::FlyUp: return "fly up";
        case Intent::Land: return "land";
        case Intent::Guard: return "guard";
    }
    return "?";
}

void BattleBot::Awake() { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

void BattleBot::OnEnable() {
    ae::Ref<BattleBot> self(this);
    ae::VirtualInput::Current().scripted().SetScript([self](std::uint64_t, ae::ScriptedInput& in) {
        if (BattleBot* b = self.get(); b && b->isActiveAndEnabled()) b->Step(in);
    });
}

void BattleBot::OnDisable() {
    if (!ae::World::Exists()) return;
    auto& in = ae::VirtualInput::Current().scripted();
    ReleaseAll(in);
    in.SetScript(nullptr);
}

float BattleBot::Next() {
    // splitmix64: the bot's own stream, apart from the game's random source.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

int BattleBot::Frames(int min, int max) { return min + static_cast<int>(Next() * static_cast<float>(max - min + 1)); }

void BattleBot::Tap(ae::ScriptedInput& in, const char* button) {
    in.Tap(button);
    ++presses_;
}

void BattleBot::ChooseGoal(bool canTransform) {
    // A form that can transform holds back power, so transforming comes first.
    if (canTransform) {
        goalKi_ = InputControllerV3::kTransformKi;
        return;
    }
    goalKi_ = Next() < 0.4f ? InputControllerV3::kSkill3Ki : InputControllerV3::kSkill2Ki;
}

void BattleBot::TapBeamClash() {
    // The tap button shows only while the player's beam is locked with the opponent's.
    ae::GameObject* btn = beamButton_.get();
    if (!btn) {
        btn = ae::World::Current().FindByName("BtnBeamPower");
        beamButton_ = btn;
    }
    auto* tap = btn && btn->activeInHierarchy() ? btn->GetComponent<ae::VirtualButton>() : nullptr;
    if (!tap) {
        tapWait_ = 0;
        return;
    }
    if (--tapWait_ > 0) return;
    tap->onPointerDown.Raise();  // as a thumb coming down on it
    ++presses_;
    ++beamTaps_;
    tapWait_ = Frames(3, 6);
}

void BattleBot::ReleaseAll(ae::ScriptedInput& in) {
    for (const char* b : kHeld) in.SetButton(b, false);
    in.SetJoystick(ae::VirtualInput::kJoystickMove, {0, 0});
}

ae::Vec2 BattleBot::LandingStick(const InputControllerV3& p) {
    // Far off it comes down toward the opponent; near, straight down, clear of its swings.
    if (p.inputTargetDistance <= 2 * kClose) return {0, -1};
    return ae::Vec2{p.inputNormalizedVector.x, -1}.Normalized();
}

BattleBot::Foe BattleBot::Read(const InputControllerV3& o) {
    Foe f;
    f.casting = o.inputSkill2State != Skill2State::NONE || o.inputSkill3 || o.inputTransform;
    f.interruptible = o.inputSkill2State == Skill2State::BUFF;
    f.guarding = o.inputDefense;
    auto* ai = dynamic_cast<const InputEnemyCtrlV3*>(&o);
    const StateAIV3* now = ai && ai->stateMachineAIV3 ? ai->stateMachineAIV3->CurrentState() : nullptr;
    if (now) {
        f.attacking = now == ai->stateAIAttack.get() || now == ai->stateAIFlash.get();
        f.stunned = now == ai->stateAIHit.get();
        f.guarding = f.guarding || now == ai->stateAIIdleDefense.get() || now == ai->stateAIDefense.get();
    } else if (o.currentHitInfo && o.currentHitInfo->pending()) {
        f.stunned = true;
    }
    return f;
}

bool BattleBot::React(ae::ScriptedInput& in, const InputControllerV3& p, const Foe& foe) {
    float d = p.inputTargetDistance;
    // A charge that a shot can still reach breaks off when the shot lands.
    if (foe.interruptible && !interrupted_ && p.currentKi() >= InputControllerV3::kSkill1Ki && d < kInterruptReach) {
        interrupted_ = true;  // one try a charge
        if (Next() >= kNoticeChance) return false;
        ReleaseAll(in);
        intent_ = Intent::Shot;
        Tap(in, "BtnSkill1");
        left_ = 10;
        return true;
    }
    if (!foe.interruptible) interrupted_ = false;
    bool threat = foe.casting || (foe.attacking && d < kGuardReach);
    // Like a thumb, it sees most threats coming and misses some.
    if (!threat) {
        threatSeen_ = false;
    } else if (!threatSeen_) {
        threatSeen_ = true;
        noticed_ = Next() < kNoticeChance;
    }
    threat = threat && noticed_;
    if (threat) {
        guardAfter_ = foe.casting ? kGuardAfterSkill : kGuardAfterSwing;
    } else if (intent_ == Intent::Guard && --guardAfter_ <= 0) {
        // The swings are spent: the opponent stands open.
        in.SetButton("BtnDefense", false);
        counter_ = !foe.casting;
        left_ = 0;
        return false;
    }
    if (!threat && intent_ != Intent::Guard) return false;
    if (intent_ != Intent::Guard) {
        ReleaseAll(in);
        intent_ = Intent::Guard;
        in.SetButton("BtnDefense", true);
        ++presses_;
    }
    left_ = 1;
    return true;
}

void BattleBot::Step(ae::ScriptedInput& in) {
    GPV3* gp = GPV3::Instance.get();
    auto* p = gp ? dynamic_cast<InputPlayerCtrlV3*>(gp->inputPlayerCtrl.get()) : nullptr;
    bool playing = p && p->ready && p->coreCtrl && p->stateMachine && p->stateMachine->ready && !p->IsFightOver();
    if (!playing) {
        if (intent_ != Intent::Wait) ReleaseAll(in);
        intent_ = Intent::Wait;
        left_ = 0;
        return;
    }
    if (!announced_) {
        announced_ = true;
        if (const EntityBattleInfo* info = gp->battleInfo.get())
            ae::Log::Info(ae::Str("Autoplay fights ", ToString(info->mode), " at ", ToString(info->difficult), ": hero ",
                                  info->playerId, " against hero ", info->enemyId));
    }
    TapBeamClash();
    // Its own big moves run to their end; nothing to react with meanwhile.
    StateV3* own = p->stateMachine->CurrentState();
    bool busy = own == p->stateSkill2.get() || own == p->stateSkill3.get() || own == p->stateTransformer.get();
    if (!busy && p->targetInputCtrl && React(in, *p, Read(*p->targetInputCtrl))) return;
    if (left_ <= 0) {
        Choose(in);
        return;
    }
    --left_;
    ae::Vec2 toward = p->inputNormalizedVector;
    switch (intent_) {
        case Intent::Approach:
            in.SetJoystick(ae::VirtualInput::kJoystickMove, toward);
            if (p->inputTargetDistance < kClose * 0.6f) left_ = 0;
            break;
        case Intent::Retreat:
            in.SetJoystick(ae::VirtualInput::kJoystickMove, toward * -1.f);
            break;
        case Intent::Combo:
            if (comboStep_ > 0 && --comboWait_ <= 0) {
                Tap(in, "BtnAttack");
                --comboStep_;
                comboWait_ = kSwingGap;
            }
            break;
        case Intent::Charge:
            if (p->currentKi() >= p->maxKi || p->currentKi() >= goalKi_) left_ = 0;
            break;
        case Intent::FlyUp:
            if (p->inputBorderTop) left_ = 0;
            break;
        case Intent::Land:
            // Down until standing: pushing down on the ground is no movement, so the fighter stops.
            in.SetJoystick(ae::VirtualInput::kJoystickMove, LandingStick(*p));
            if (p->inputGround) left_ = 0;
            break;
        default:
            break;
    }
}

void BattleBot::StartCombo() {
    intent_ = Intent::Combo;
    comboStep_ = 5;
    comboWait_ = 0;
    left_ = 5 * kSwingGap + 20;
}

void BattleBot::Choose(ae::ScriptedInput& in) {
    InputControllerV3* p = GPV3::Instance->inputPlayerCtrl.get();
    ReleaseAll(in);
    const Foe foe = p->targetInputCtrl ? Read(*p->targetInputCtrl) : Foe{};
    float d = p->inputTargetDistance, ki = p->currentKi();
    float r = Next();
    // Right after blocking a combo, the opponent is open.
    bool counter = counter_;
    counter_ = false;
    if (counter && d < kClose) {
        StartCombo();
        return;
    }
    // A charged skill is broken off by a hit while it charges: it waits for an opponent that is
    // reeling or too far off to strike first. The ultimate cannot be broken off.
    bool bigMoveOpen = !foe.guarding && (goalKi_ >= InputControllerV3::kSkill3Ki || foe.stunned || d > kSafeCharge);
    // Coming down is worth it only toward an opponent that is not above.
    if (!p->inputGround && p->inputNormalizedVector.y <= 0.f && r < 0.3f) {
        intent_ = Intent::Land;
        in.SetJoystick(ae::VirtualInput::kJoystickMove, LandingStick(*p));
        left_ = 300;
    } else if (ki >= goalKi_ && bigMoveOpen && r < 0.8f) {
        // The move it saved for; the next one is chosen at once.
        if (goalKi_ >= InputControllerV3::kTransformKi && p->inputCanTransform) {
            intent_ = Intent::Transform;
            in.SetButton("BtnTransform", true);
            ++presses_;
            left_ = 6;
        } else if (goalKi_ >= InputControllerV3::kSkill3Ki) {
            intent_ = Intent::Skill3;
            Tap(in, "BtnSkill3");
            left_ = 100;
        } else {
            intent_ = Intent::Skill2;
            Tap(in, "BtnSkill2");
            left_ = 80;
        }
        ChooseGoal(p->inputCanTransform);
    } else if (d > kClose) {
        float r2 = Next();
        if (ki >= 40 && r2 < 0.15f) {
            // A dash closes most of the gap at once.
            intent_ = Intent::Dash;
            Tap(in, "BtnFlash");
            left_ = 20;
        } else if (ki < goalKi_ && d > kSafeCharge && r2 < 0.55f) {
            intent_ = Intent::Charge;
            in.SetButton("BtnBuff", true);
            ++presses_;
            left_ = Frames(45, 120);
        } else if (ki >= 20 && !foe.guarding && r2 < 0.65f) {
            intent_ = Intent::Shot;
            Tap(in, "BtnSkill1");
            left_ = 18;
        } else if (p->inputGround && r2 < 0.7f) {
            // Up and a little toward the opponent.
            intent_ = Intent::FlyUp;
            ae::Vec2 up{p->inputNormalizedVector.x * 0.4f, 1};
            in.SetJoystick(ae::VirtualInput::kJoystickMove, up.Normalized());
            left_ = Frames(40, 90);
        } else {
            intent_ = Intent::Approach;
            in.SetJoystick(ae::VirtualInput::kJoystickMove, p->inputNormalizedVector);
            left_ = Frames(30, 60);
        }
    } else {
        float r2 = Next();
        if (foe.guarding) {
            // Swings into a block are wasted: step back out of its reach.
            intent_ = Intent::Retreat;
            in.SetJoystick(ae::VirtualInput::kJoystickMove, p->inputNormalizedVector * -1.f);
            left_ = Frames(12, 25);
        } else if (r2 < 0.08f) {
            intent_ = Intent::Block;
            in.SetButton("BtnDefense", true);
            ++presses_;
            left_ = Frames(18, 45);
        } else if (r2 < 0.14f && ki >= 20) {
            intent_ = Intent::Shot;
            Tap(in, "BtnSkill1");
            left_ = 18;
        } else {
            StartCombo();
        }
    }
}
