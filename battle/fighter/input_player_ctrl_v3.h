#pragma once
// The human player's controller: spawns the player's hero with the Versus boosts, takes part in
// the readiness hand-shake, polls the on-screen controls (keys and axes as the fallback) into the
// blackboard, runs the player's state machine, carries out the transformation, and tells the
// computer's controller what the player does.
#include <string>

#include "battle/fighter/input_controller_v3.h"
#include "engine/core/event.h"
#include "engine/input/raw_input.h"

class EntityBattleBoosts;
class HeroBarCtrl;
class InputEnemyCtrlV3;

class InputPlayerCtrlV3 : public InputControllerV3 {
public:
    // The machine and its states, the bar's subscriptions; in the demo set-up, the placed body.
    void Start() override;
    // Geometry and the poll while ready; then the current state, while the machine is ready.
    void Update() override;
    void OnDestroy() override;

    void InstanceHeroPrefab(std::shared_ptr<const HeroAsset> heroPrefab) override;
    void ReadyToPlay() override;
    void PlayGame() override;
    void QuitGame() override;
    void LaunchAttack(int attackId) override;
    void EndAttack() override;
    void EndAttackComboNotify() override;
    void LaunchBuffKi() override;
    void EndBuffKi() override;
    void EndFlash() override;
    void LaunchSkill1() override;
    void LaunchSkill2() override;
    void EndSkill2() override;
    void LaunchSkill2Loss() override;
    void LaunchSkill3() override;
    void EndSkill3() override;
    void EndHit() override;
    void OnTargetLaunchTransform() override;
    void OnTargetEndTransform() override;
    void LaunchTransform() override;
    void CancelSkill1() override;
    void AddHp(float amount) override;
    void Pause() override;
    void Play() override;
    void Win() override;
    void Loss() override;
    void ShowAnim() override;
    void HideAnim() override;

    ae::Routine LaunchTransformCoroutine();
    void InstanceHeroTransform();

    // The machine is in its win or lost state: the fight is over for this fighter.
    bool IsFightOver() const;
    // The computer's controller on the opponent's scene object, for the flags only it has
    // (inputTargetAttack, inputTargetEndCombo); nullptr when there is none.
    InputEnemyCtrlV3* EnemyCtrl() const;
    ae::Vec2 moveInput() const { return input; }

    ae::Ref<HeroBarCtrl> heroBarCtrl;
    ae::Key DefenseKey = ae::Key::N;
    ae::Key TransformerKey = ae::Key::G;
    ae::Key Skill1Key = ae::Key::X;
    ae::Key Skill2Key = ae::Key::C;
    ae::Key Skill3Key = ae::Key::V;
    std::string FlashBtn = "Jump";
    ae::Key AttackKey = ae::Key::Z;
    ae::Key BuffKiKey = ae::Key::B;
    std::string XAxis = "Horizontal";
    std::string YAxis = "Vertical";

private:
    void PollInput();
    // This battle's boosts (the battle manager's copy) in Versus; nullptr in any other mode.
    const EntityBattleBoosts* VersusBoosts() const;
    void ShowHeroOnBar(int portraitHeroId);

    ae::Vec2 input{0, 0};
    ae::EventToken barKiToken = 0;
    ae::EventToken barHpToken = 0;
};
