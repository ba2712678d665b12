#pragma once
// The computer opponent's controller: it spawns the opponent's hero with its difficulty or story
// statistics, works out each frame how close the player is (the alert zone), and runs a decision
// machine that calls the controller's launch operations in place of buttons.
#include <memory>

#include "battle/fighter/input_controller_v3.h"
#include "data/entity_ai_hero_level.h"
#include "data/game_enums.h"

class EnemyBarCtrl;
class StateMachineAIV3;
class StateAIV3;
class StateAI_Idle;
class StateAI_Idle_Defense;
class StateAI_Move;
class StateAI_Buff;
class StateAI_Attack;
class StateAI_Flash;
class StateAI_Skill1;
class StateAI_Skill2;
class StateAI_Skill3;
class StateAI_Defense;
class StateAI_Transform;
class StateAI_Hit;
class StateAI_Win;
class StateAI_Loss;

class InputEnemyCtrlV3 : public InputControllerV3 {
public:
    InputEnemyCtrlV3();
    ~InputEnemyCtrlV3() override;

    // Alert zones: the player far away, in the warning zone, in the danger zone.
    static constexpr int kZoneFar = 0, kZoneWarning = 1, kZoneDanger = 2;

    // ---- replaced operations of the base controller
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void InstanceHeroPrefab(std::shared_ptr<const HeroAsset> heroPrefab) override;
    void ReadyToPlay() override;
    void PlayGame() override;
    void QuitGame() override;
    void LaunchMovement() override;
    void EndMovement() override;
    void LaunchAttack(int attackId) override;
    void AllowNextAttack(int attackId) override;
    void EndAttack() override;
    void LaunchBuffKi() override;
    void EndBuffKi() override;
    void EndFlash() override;
    void LaunchSkill1() override;
    void EndSkill1() override;
    void EndSkill2() override;
    bool InSkill2State() const override;
    void LaunchSkill2Loss() override;
    void EndSkill3() override;
    void LaunchHit() override;
    void LaunchHitInDefense() override;
    void EndHit() override;
    void LaunchMoveHit() override;
    void OnTargetLaunchTransform() override;
    void OnTargetEndTransform() override;
    void LaunchTransform() override;
    void CancelFlash() override;
    void CancelSkill1() override;
    void CancelSkill2() override;
    void CancelSkill3() override;
    void AddHp(float amount) override;
    void Replay() override;
    void Pause() override;
    void Play() override;
    void Win() override;
    void Loss() override;
    void LaunchWin() override;
    void LaunchLoss() override;

    // ---- operations of its own
    void LaunchIdleDefense();
    // Clears the player's skill notices.
    void CancelAllInputSkill();
    // Called by a hero's charged-skill routine when the player starts its charged skill.
    void TestLaunchSkill2() {}
    // A new machine with new states (not ready), on the Easy row until a spawn picks the real one.
    void InitNormalStateAIMachine();
    void InitStoryStateAIMachine();
    // Difficulty scaling of a fresh spawn: power and full HP, HP refilled.
    void ApplyAILvl(LevelOfDifficult level);
    // The transformation's new form: body, Ki, power (with the difficulty factor), readiness.
    void InstanceHeroTransform();
    // The fight is over for this fighter: its machine is in its win or loss state.
    bool IsOver() const;
    // The alert zone of a distance under a tuning row: on a threshold counts as the inner zone.
    static int AlertZone(float distance, const EntityAIHeroLevel& row);
    // The fight's mode: the game state's record when it has loaded, else the battle manager's.
    static GameMode FightMode();

    // ---- fields
    int storyState = 0;
    int storyLevel = 0;
    ae::Ref<EnemyBarCtrl> enemyBarCtrl;
    bool AIOn = true;
    bool debug = true;
    bool training = false;
    const EntityAIHeroLevel* aiHeroLvl = nullptr;  // one of the shared tuning rows
    std::unique_ptr<StateMachineAIV3> stateMachineAIV3;
    std::unique_ptr<StateAI_Idle> stateAIIdle;
    std::unique_ptr<StateAI_Idle_Defense> stateAIIdleDefense;
    std::unique_ptr<StateAI_Move> stateAIMove;
    std::unique_ptr<StateAI_Buff> stateAIBuff;
    std::unique_ptr<StateAI_Attack> stateAIAttack;
    std::unique_ptr<StateAI_Flash> stateAIFlash;
    std::unique_ptr<StateAI_Skill1> stateAISkill1;
    std::unique_ptr<StateAI_Skill2> stateAISkill2;
    std::unique_ptr<StateAI_Skill3> stateAISkill3;
    std::unique_ptr<StateAI_Defense> stateAIDefense;
    std::unique_ptr<StateAI_Transform> stateAITransform;
    std::unique_ptr<StateAI_Hit> stateAIHit;
    std::unique_ptr<StateAI_Win> stateAIWin;
    std::unique_ptr<StateAI_Loss> stateAILoss;
    bool inputTargetAttack = false;
    bool inputTargetDefense = false;
    bool inputTargetEndCombo = false;
    int inputAlertDistance = kZoneFar;

private:
    // A state change that leaves a finished fight alone.
    void ChangeStateUnlessOver(StateAIV3* s);
    // Builds the machine when a spawn or readiness comes before the start-up.
    void EnsureMachine();
    CoreControllerV3* SpawnAt(const HeroAsset& asset);
    void AfterSpawn(CoreControllerV3* body);
    void ShowHeroOnBar(int portraitHeroId);
    ae::Routine LaunchTransformCoroutine();

    ae::RoutineHandle transformTracker;
    ae::EventToken barKiToken = 0;
    ae::EventToken barHpToken = 0;
};
