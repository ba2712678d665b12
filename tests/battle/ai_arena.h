#pragma once
// The arena with the computer opponent in the second fighter's place. The first fighter stands in
// for the player: it keeps still, takes hits and can carry the flags the gates read. Helpers start
// the decision machine fresh in Idle on a chosen tuning row and name its states.
#include <string>

#include "battle/fighter/input_enemy_ctrl_v3.h"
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
#include "data/ai_hero_level_data.h"
#include "fighter_arena.h"

namespace ai_arena {

using namespace arena;

enum class S { Idle, IdleDefense, Move, Buff, Attack, Flash, Skill1, Skill2, Skill3, Defense, Transform, Hit, Win, Loss };

inline const char* Name(S s) {
    static const char* names[] = {"Idle",   "IdleDefense", "Move",    "Buff",      "Attack", "Flash", "Skill1",
                                  "Skill2", "Skill3",      "Defense", "Transform", "Hit",    "Win",   "Loss"};
    return names[static_cast<int>(s)];
}

inline const EntityAIHeroLevel& Row(int level) {
    return AIHeroLevelData::AIHeroLvls()[static_cast<std::size_t>(level)];
}

class AIArena : public Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        ae::Vec2 start = p2->startPos;
        InputControllerV3::CameraUnfollow(Body(p2)->transform());
        ae::DestroyImmediate(Body(p2)->gameObject());
        ae::DestroyImmediate(p2->gameObject());
        p2 = nullptr;
        ai = MakeComputer(start);
        gp->loadPlayer = true;  // the player's hero stands: the computer's spawn readies both
        ai->InstanceHeroPrefab(asset);
        Frames(1);
    }

    InputEnemyCtrlV3* MakeComputer(ae::Vec2 start) {
        auto* c = ae::GameObject::Create("AI")->AddComponent<InputEnemyCtrlV3>();
        c->heroTag = "Enemy";
        c->targetTag = "Player";
        c->skillTag = "EnemySkill";
        c->targetSkillTag = "PlayerSkill";
        c->targetLayer = ae::Layers::Bit(ae::Layers::kPlayer);
        c->borderLayer = ae::Layers::Bit(ae::Layers::kBorder);
        c->groundLayer = ae::Layers::Bit(ae::Layers::kGround);
        c->startPos = start;
        c->debug = false;
        c->targetInputCtrl = p1;
        p1->targetInputCtrl = c;
        return c;
    }

    // A new machine on tuning row `row`, running in Idle after an entry that made no choice; the
    // blackboard flags of both sides cleared and Ki at `ki`.
    void Fresh(int row = 1, float ki = 100) {
        ae::Random::ClearForced();
        // Both fighters back in their places with nothing running on them.
        for (InputControllerV3* c : {static_cast<InputControllerV3*>(p1), static_cast<InputControllerV3*>(ai)}) {
            c->StopAllCoroutines();
            CoreControllerV3* b = c->coreCtrl.get();
            b->StopAllCoroutines();
            ae::Tweens::Current().Kill(b->transform());
            b->transform()->SetPosition(c->startPos);
            b->transform()->SetRotation(0);
            c->inputHit = NewHit();
            c->currentHitInfo = NewHit();
        }
        p1->inHit = false;
        ai->InitNormalStateAIMachine();
        ai->aiHeroLvl = &Row(row);
        ai->ReadyToPlay();
        ai->training = false;
        ai->inputCanTransform = false;
        ai->inputTransform = false;
        ai->inputTargetSkill1 = ai->inputTargetSkill2 = ai->inputTargetSkill3 = false;
        ai->inputTargetOnSkill3 = ai->inputTargetTransform = false;
        ai->inputTargetAttack = ai->inputTargetEndCombo = false;
        ai->inputSkill2State = Skill2State::NONE;
        ai->inputSkill3 = false;
        ai->inputHit = NewHit();
        ai->inputRotation = RotationType::AUTO;
        ai->ResetKi(ki, 200);
        ai->ResetHp(1000, 1000);
        p1->inputSkill2State = Skill2State::NONE;
        p1->inputSkill3 = false;
        p1->inputTransform = false;
        p1->inputTargetTransform = false;
        p1->inputTargetOnSkill3 = false;
        ai->stateAIIdle->begin = false;
        ai->stateAIIdle->canBuff = false;  // the entry below flips it: the next entry rolls
        ai->stateMachineAIV3->ready = true;
        ai->stateMachineAIV3->Initialize(ai->stateAIIdle.get());
    }

    StateAIV3* St(S s) const {
        switch (s) {
            case S::Idle: return ai->stateAIIdle.get();
            case S::IdleDefense: return ai->stateAIIdleDefense.get();
            case S::Move: return ai->stateAIMove.get();
            case S::Buff: return ai->stateAIBuff.get();
            case S::Attack: return ai->stateAIAttack.get();
            case S::Flash: return ai->stateAIFlash.get();
            case S::Skill1: return ai->stateAISkill1.get();
            case S::Skill2: return ai->stateAISkill2.get();
            case S::Skill3: return ai->stateAISkill3.get();
            case S::Defense: return ai->stateAIDefense.get();
            case S::Transform: return ai->stateAITransform.get();
            case S::Hit: return ai->stateAIHit.get();
            case S::Win: return ai->stateAIWin.get();
            case S::Loss: return ai->stateAILoss.get();
        }
        return nullptr;
    }
    // The current state's name ("?" for none).
    std::string Now() const {
        StateAIV3* cur = ai->stateMachineAIV3->CurrentState();
        for (int i = 0; i <= static_cast<int>(S::Loss); ++i)
            if (St(static_cast<S>(i)) == cur) return Name(static_cast<S>(i));
        return "?";
    }
    void Go(S s) { ai->stateMachineAIV3->ChangeState(St(s)); }
    // The player stand-in at distance d to the left of the computer, at the same height.
    void PlayerAt(float d) {
        ae::Vec2 c = ai->coreCtrl->transform()->position();
        Place(p1, {c.x - d, c.y});
    }
    void Pending(float damage = 50, AttackType type = AttackType::Normal) {
        ai->inputHit = NewHit(damage, {1, 0}, 0, 1.5f, 0.39f, 0, type);
    }
    // Frames until the machine leaves state s (at most max).
    int FramesIn(S s, int max = 600) {
        return FramesUntil([&] { return ai->stateMachineAIV3->CurrentState() != St(s); }, max);
    }

    InputEnemyCtrlV3* ai = nullptr;
};

}  // namespace ai_arena
