/*
 * Copies the player's next story level from Db into the map, then remembers which level was tapped
 * while the attack panel and the hero chooser are open. Init runs on both start and enable, so a
 * return to the map redraws it with fresh progress. ShowPanelAttack must come before Fight, which
 * sends no level along and relies on the stored selection.
 */
#include "menu/modes/story/story_controller_v2.h"

#include "data/story_lvls_data.h"
#include "engine/core/log.h"
#include "menu/modes/story/story_maps_ctrl.h"
#include "menu/modes/story/story_panel_attack_ctrl_v2.h"
#include "menu/modes/story/story_states_ctrl_v2.h"
#include "menu/shell/gm.h"
#include "menu/shell/loaded_db.h"

void StoryControllerV2::OnDestroy() {
    // Cleared only if it still points here, since a newer controller's Awake may already have
    // replaced it.
    if (Instance.get() == this) Instance = nullptr;
}

void StoryControllerV2::Init() {
    Db* db = LoadedDb();
    if (!db) return;
    currentState = db->GetCurrentStoryState();
    currentLevel = db->GetCurrentStoryLvl();
    if (mapsCtrl) {
        mapsCtrl->stateId = currentState;
        mapsCtrl->levelId = currentLevel;
        mapsCtrl->SetMapPointer(currentState, currentLevel);
    }
    if (statesCtrl)
        for (auto& s : statesCtrl->stateCtrls)
            if (s) s->ShowState();
}

void StoryControllerV2::ShowPanelAttack(int stateId, int levelId) {
    // Checked before anything is stored, so a bad level leaves the previous selection intact.
    if (!StoryLvlsData::ValidLevel(stateId, levelId)) {
        ae::Log::Error(ae::Str("Story map: no level ", stateId, "-", levelId, " to attack"));
        return;
    }
    selectedStateId = stateId;
    selectedLevel = levelId;
    if (!panelAttackCtrl) return;
    panelAttackCtrl->gameObject()->SetActive(true);
    panelAttackCtrl->ShowEnemyInfo(stateId, levelId);
}

void StoryControllerV2::ClosePanelAttack() {
    if (panelAttackCtrl) panelAttackCtrl->gameObject()->SetActive(false);
}

void StoryControllerV2::Fight() {
    GM* gm = GM::Instance.get();
    if (!gm) return;
    // The level stays selected; the hero is chosen next, and the chooser launches the fight.
    ClosePanelAttack();
    gm->gameModeSelected = GameMode::Story;
    gm->ShowSelectSingleHeroView();
}
