#pragma once
// The story map's controller (node "ModeStory"): reads the frontier (the next level to win) from
// Db at each refresh, draws every chapter's levels with their stars, points at the frontier and
// opens the attack panel of a tapped level. The story launch reads selectedStateId and
// selectedLevel, the level of the attack panel opened last.
#include "engine/core/world.h"

class StoryMapsCtrl;
class StoryPanelAttackCtrlV2;
class StoryStatesCtrlV2;

class StoryControllerV2 : public ae::Behaviour {
public:
    inline static ae::Ref<StoryControllerV2> Instance;

    int selectedStateId = 0;
    int selectedLevel = 0;
    int currentState = 0;  // the frontier chapter, read from Db at each refresh
    int currentLevel = 0;  // the frontier level
    ae::Ref<StoryStatesCtrlV2> statesCtrl;
    ae::Ref<StoryMapsCtrl> mapsCtrl;
    ae::Ref<StoryPanelAttackCtrlV2> panelAttackCtrl;

    void Awake() override { Instance = this; }
    void Start() override { Init(); }
    void OnEnable() override { Init(); }
    void OnDestroy() override;

    // Selects a level and opens its attack panel; a level outside the story is refused (logged).
    void ShowPanelAttack(int stateId, int levelId);
    void ClosePanelAttack();
    // The attack panel's fight: the chooser in Story mode, whose fight button launches the
    // selected level with the hero chosen there.
    void Fight();

private:
    void Init();
};
