#pragma once
// The battle manager: places an arena, builds the fight from the hand-over record, hands both
// hero assets to the fighters' controllers, starts the fight when the ready count-in ends, runs the
// battle clock and offers the fighters the close-ups, the transformation effects and pause.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/fighter/fighter_types.h"
#include "battle/scene/gp_sound.h"
#include "data/entity_battle_boosts.h"
#include "data/entity_battle_info.h"
#include "data/entity_reward.h"
#include "data/game_enums.h"
#include "engine/core/world.h"

class BtnEffectV3;
class CameraCtrl;
class HeroAsset;
class InputControllerV3;
namespace ae {
class ParticleSystem;
class SceneLoader;
}  // namespace ae

class GPV3 : public ae::Behaviour {
public:
    inline static ae::Ref<GPV3> Instance;

    GPV3();
    ~GPV3() override;

    static constexpr int kBattleTime = 300;  // seconds on the clock
    // Path of a hero id's asset.
    static std::string HeroAssetPath(int heroId);

    // Registers the instance and places the arena.
    void Awake() override;
    // The set-up; runs after both controllers have started.
    void Start() override;
    // The battle clock.
    void Update() override;

    // ---- fields (scene values are set by the scene builder)
    ae::Ref<ae::SceneLoader> sceneLoader;
    GameplayMode gameDevMode = GameplayMode::Normal;
    LevelOfDifficult aiLvl = LevelOfDifficult::Easy;
    std::shared_ptr<EntityBattleInfo> defaultBattle;
    std::shared_ptr<EntityBattleInfo> battleInfo;  // outside the demo the very record of Db.battleInfo
    EntityBattleBoosts battleBoosts;
    EntityReward gameReward;
    // The fighters' controllers: the player's (an InputPlayerCtrlV3 in the scene) and the
    // computer's (an InputEnemyCtrlV3).
    ae::Ref<InputControllerV3> inputPlayerCtrl;
    ae::Ref<InputControllerV3> inputEnemyCtrl;
    bool loadPlayer = false;
    bool loadEnemy = false;
    ae::Ref<CameraCtrl> cameraCtrl;
    ae::Ref<ae::ParticleSystem> transformerEff;
    GPSound transformerSound;  // the transformation effect's own sound
    ae::Ref<ae::ParticleSystem> endLandingEff;
    ae::Ref<BtnEffectV3> btnTransform;
    // Colour of the mark drawn over the player's (enemy's) fighter; none: no mark.
    std::optional<ae::Color> signPlayerSprite;
    std::optional<ae::Color> signEnemySprite;
    bool gameLaunching = false;
    bool isGameReady = false;
    std::vector<ae::Prefab> mapPrefabs;  // the arenas to choose from
    ae::Vec2 mapPos{-2.516255f, -5.91777f};
    bool dontLoadMap = false;
    bool canReceiveRewards = true;
    bool canReceiveRewards2 = true;

    // ---- operations of the fight
    void PlayGame();
    void LoadGameplayOK();
    void FocusMe(ae::Transform* trans);
    void EndFocusMe(ae::Transform* trans);
    void FocusMeAtEndgame(ae::Transform* trans);
    void EndFocusMeAtEndGame(ae::Transform* trans);
    // The transformation effect at the target's position with the given rotation; flip does nothing.
    void PlayTransformEff(ae::Transform* targetTrans, float rotation, bool flip = false);
    void PlayTransformEff(ae::Vec2 pos);
    void LaunchEndLandingEff(ae::Transform* targetTrans);
    void OnHeroLaunchTransform();
    void OnhHeroEndTransform();
    void HideAllSkill();
    void PauseGame();
    void ResumeGame();
    void ToggleGameDebug();
    void EndgameTest(bool status);
    // The winner's controller ends the fight; isWin is true when the player won.
    void EndGame(bool isWin);
    // Leaves the fight from the pause panel's quit confirmation.
    void Quit();

    // ---- end of the fight (gp_v3_end.cpp)
    static constexpr float kEndWait = 3.75f;       // the knock-out sequence, then
    static constexpr float kEndWaitMore = 0.5f;    // a little more before the next step
    static constexpr float kRewardsWait = 0.5f;    // before the result panel
    static constexpr int kOneStarTime = 120;       // this many seconds left or fewer: one star
    static constexpr float kThreeStarHp = 0.69f;   // above this share of full HP: three stars
    // The grade of a win with secondsLeft on the clock and the player at hp of maxHp.
    static int StarGrade(int secondsLeft, float hp, float maxHp);
    // The grade of the current record: 0 unless it is a win.
    int LaunchStarKeeping() const;
    void ShowNextEndGame();
    void ShowRewards();
    void X3WinReward();
    void X3Reward(bool status);
    void ReceiveRewards();
    void ReceiveRewards_2();
    void NextStoryLevel();
    void Replay();
    void ReplayScene() { Replay(); }
    void LoadLoss();
    void LoadVersusMode();
    void LoadStoryMode();
    void LoadTournament();
    void LoadMainView();
    void SetMainMenuView();
    void LoadQuit() { Quit(); }
    void LoadGameMenu();
    void LoadGM();
    void LoadGP();
    // The fight has ended (EndGame ran once).
    bool fightEnded() const { return fightEnded_; }

    // ---- operations the scene may bind
    void CheckSign();
    void ShowBtnTransform();
    void HideBtnTransform();
    void AddTargetToSecondCamera(ae::Transform* trans);
    void RemoveTargetInSecondCamera(ae::Transform* trans);
    // "0" + minutes + ":" (":0" below 10 s) + seconds: 75 gives "01:15".
    static std::string ConvertSecondToMinutes(int seconds);

    // ---- read by the HUD and tests
    int BattleTime() const { return battleTime; }
    float BattleTimer() const { return battleTimer; }
    // The arena placed at creation (none when no arena was placed) and its index in mapPrefabs.
    ae::GameObject* placedMap() const { return placedMap_.get(); }
    int placedMapIndex() const { return placedMapIndex_; }
    // Why the last set-up stopped before spawning; empty when it did not.
    const std::string& setupStopReason() const { return setupStop_; }

    // The record a battle scene started without a game state fights: Versus, player hero 0
    // against a random offered hero at Normal.
    static std::shared_ptr<EntityBattleInfo> StandaloneBattle();

private:
    void SetUp();
    bool StopSetUp(const std::string& why);
    void PlaceMap();

    int battleTime = kBattleTime;
    float battleTimer = 0;
    ae::Ref<ae::GameObject> placedMap_;
    int placedMapIndex_ = -1;
    std::string setupStop_;

    // ---- end of the fight
    ae::Routine EndSequence();
    ae::Routine RewardsRoutine();
    ae::Routine ReceiveRoutine();
    void SetMenuView(GMView view);
    bool fightEnded_ = false;
    bool leavingForMenu_ = false;
    ae::EventToken x3Token_ = 0;
};
