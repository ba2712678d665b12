#pragma once
// The fighter arena with the human player's controller in place of the first stand-in: spawned
// through its own InstanceHeroPrefab in a Versus battle, readied by the hand-shake and started in
// idle. The opponent is the second stand-in (it does not take hits unless told), with the
// computer's controller on its scene object for the flags only that controller has. Controls are
// scripted through the virtual input; keys through the raw input, cleared between frames as the
// platform does.
#include <memory>
#include <string>

#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/input_player_ctrl_v3.h"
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
#include "data/entity_battle_info.h"
#include "engine/input/raw_input.h"
#include "engine/input/virtual_input.h"
#include "fighter_arena.h"

namespace player_arena {

enum class S { Idle, Move, Buff, Attack, Flash, Skill1, Skill2, Skill3, Defense, Hit, Transformer, Win, Lost, None };

inline const char* Name(S s) {
    static const char* names[] = {"idle",    "movement", "buff", "attack",      "flash", "skill 1", "skill 2",
                                  "skill 3", "defense",  "hit",  "transformer", "win",   "lost",    "none"};
    return names[static_cast<int>(s)];
}

class PlayerArena : public arena::Arena {
public:
    void SetUp() override {
        ae::RawInput::Reset();
        Arena::SetUp();
        in = &ae::VirtualInput::Current();
        in->scripted().Clear();
        // The first stand-in gives way to the player's controller.
        InputControllerV3::CameraUnfollow(Body(p1)->transform());
        ae::DestroyImmediate(Body(p1)->gameObject());
        ae::DestroyImmediate(p1->gameObject());
        p1 = nullptr;
        enemy = p2->gameObject()->AddComponent<InputEnemyCtrlV3>();
        p2->takeHits = false;
        gp->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Versus, 6, 6, LevelOfDifficult::Easy);
        player = MakePlayer();
        p2->targetInputCtrl = player;
        Step(1);  // the player's start-up
        gp->loadEnemy = true;
        player->InstanceHeroPrefab(asset);
        player->PlayGame();
        Step(1);  // first geometry and sensing
    }
    void TearDown() override {
        in->scripted().Clear();
        ae::RawInput::Reset();
        Arena::TearDown();
    }

    InputPlayerCtrlV3* MakePlayer() {
        auto* c = ae::GameObject::Create("PlayerCtrl")->AddComponent<InputPlayerCtrlV3>();
        c->heroTag = "Player";
        c->targetTag = "Enemy";
        c->skillTag = "PlayerSkill";
        c->targetSkillTag = "EnemySkill";
        c->targetLayer = ae::Layers::Bit(ae::Layers::kEnemy);
        c->borderLayer = ae::Layers::Bit(ae::Layers::kBorder);
        c->groundLayer = ae::Layers::Bit(ae::Layers::kGround);
        c->startPos = {-4, 5};
        c->targetInputCtrl = p2;
        gp->inputPlayerCtrl = c;
        gp->inputEnemyCtrl = enemy;
        return c;
    }

    // Frames as the platform runs them: the world steps, then the key edges clear.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step(arena::kFrame);
            ae::RawInput::BeginFrame();
        }
    }
    void Tap(const std::string& button) { in->scripted().Tap(button); }
    void Hold(const std::string& button, bool held = true) { in->scripted().SetButton(button, held); }
    void Stick(ae::Vec2 v) { in->scripted().SetJoystick(ae::VirtualInput::kJoystickMove, v); }
    void PendingHit(float damage = 10, ae::Vec2 dir = {1, 0}) {
        player->inputHit = NewHit(damage, dir, 1, 1.5f, 0.3f, 0, AttackType::Attack);
    }

    CoreControllerV3* PBody() const { return player->coreCtrl.get(); }
    void PlacePlayer(ae::Vec2 p) { PBody()->transform()->SetPosition(p); }

    StateV3* Of(S s) const {
        InputPlayerCtrlV3& c = *player;
        StateV3* all[] = {c.stateIdle.get(),   c.stateMove.get(),   c.stateBuff.get(),        c.stateAttack.get(),
                          c.stateFlash.get(),  c.stateSkill1.get(), c.stateSkill2.get(),      c.stateSkill3.get(),
                          c.stateDefense.get(), c.stateHit.get(),   c.stateTransformer.get(), c.stateWin.get(),
                          c.stateLost.get()};
        return s == S::None ? nullptr : all[static_cast<int>(s)];
    }
    S Now() const {
        StateV3* cur = player->stateMachine->CurrentState();
        for (int i = 0; i < static_cast<int>(S::None); ++i)
            if (Of(static_cast<S>(i)) == cur) return static_cast<S>(i);
        return S::None;
    }
    void Enter(S s) { player->stateMachine->ChangeState(Of(s)); }

    ae::VirtualInput* in = nullptr;
    InputPlayerCtrlV3* player = nullptr;
    InputEnemyCtrlV3* enemy = nullptr;
};

}  // namespace player_arena
