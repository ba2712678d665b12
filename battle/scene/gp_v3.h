#pragma once
// The battle manager. Only the members the fighters call are here so far; the battle-manager
// work completes the class.
#include <memory>
#include <optional>

#include "battle/fighter/fighter_types.h"
#include "data/entity_battle_boosts.h"
#include "data/entity_battle_info.h"
#include "engine/core/world.h"

class BtnEffectV3;
class CameraCtrl;
class InputEnemyCtrlV3;
class InputPlayerCtrlV3;

class GPV3 : public ae::Behaviour {
public:
    inline static ae::Ref<GPV3> Instance;

    void Awake() override { Instance = this; }

    // Ki costs are enforced and paid only in Normal.
    GameplayMode gameDevMode = GameplayMode::Normal;
    // This fight's record (the game state's own) and this fight's boosts.
    std::shared_ptr<EntityBattleInfo> battleInfo;
    EntityBattleBoosts battleBoosts;
    ae::Ref<InputPlayerCtrlV3> inputPlayerCtrl;
    ae::Ref<InputEnemyCtrlV3> inputEnemyCtrl;
    // Each controller sets its flag once its hero is placed.
    bool loadPlayer = false;
    bool loadEnemy = false;
    ae::Ref<CameraCtrl> cameraCtrl;
    // Colour of the mark drawn over the player's (enemy's) fighter; none: no mark.
    std::optional<ae::Color> signPlayerSprite;
    std::optional<ae::Color> signEnemySprite;
    ae::Ref<BtnEffectV3> btnTransform;
    bool gameLaunching = false;
    bool isGameReady = false;

    void EndGame(bool isWin);
    void FocusMe(ae::Transform* trans);
    void EndFocusMe(ae::Transform* trans);
    void FocusMeAtEndgame(ae::Transform* trans);
    void EndFocusMeAtEndGame(ae::Transform* trans);
    void LaunchEndLandingEff(ae::Transform* targetTrans);
    // The transformation effect at the target, turned by rotation (degrees); flip has no effect.
    void PlayTransformEff(ae::Transform* targetTrans, float rotation, bool flip = false);
};
