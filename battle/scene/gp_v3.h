#pragma once
// The battle manager. Only the members the fighters call are here so far; the battle-manager
// work completes the class.
#include <memory>
#include <optional>

#include "battle/fighter/fighter_types.h"
#include "data/entity_battle_info.h"
#include "data/game_enums.h"
#include "engine/core/world.h"

class CameraCtrl;

class GPV3 : public ae::Behaviour {
public:
    inline static ae::Ref<GPV3> Instance;

    void Awake() override { Instance = this; }

    // Ki costs are enforced and paid only in Normal.
    GameplayMode gameDevMode = GameplayMode::Normal;
    ae::Ref<CameraCtrl> cameraCtrl;
    // Colour of the mark drawn over the player's (enemy's) fighter; none: no mark.
    std::optional<ae::Color> signPlayerSprite;
    std::optional<ae::Color> signEnemySprite;
    bool gameLaunching = false;
    bool isGameReady = false;
    // The computer opponent's difficulty outside Story.
    LevelOfDifficult aiLvl = LevelOfDifficult::Easy;
    // This fight's record (the game state's own record outside the demo set-up).
    std::shared_ptr<EntityBattleInfo> battleInfo;
    // Set by each controller once it has placed its hero.
    bool loadPlayer = false;
    bool loadEnemy = false;

    void EndGame(bool isWin);
    void FocusMe(ae::Transform* trans);
    void EndFocusMe(ae::Transform* trans);
    void FocusMeAtEndgame(ae::Transform* trans);
    void EndFocusMeAtEndGame(ae::Transform* trans);
    void LaunchEndLandingEff(ae::Transform* targetTrans);
    void PlayTransformEff(ae::Transform* targetTrans, float rotation, bool flip);
};
