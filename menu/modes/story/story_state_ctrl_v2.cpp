/*
 * Picks each level's look from the saved progress. ShowState compares the chapter with the saved
 * one and passes on to one of three methods; without a loaded database the looks stay as they are.
 */
#include "menu/modes/story/story_state_ctrl_v2.h"

#include "menu/modes/story/story_controller_v2.h"
#include "menu/shell/loaded_db.h"

void StoryStateCtrlV2::ShowState() {
    Db* db = LoadedDb();
    if (!db) return;
    const int f = db->GetCurrentStoryState();
    if (stateId < f)
        ShowUnlockedState();
    else if (stateId == f)
        ShowCurrentState();
    else
        ShowLockedState();
}

void StoryStateCtrlV2::ShowLockedState() {
    for (auto& l : levelCtrls)
        if (l) l->SetOffLevel();
}

void StoryStateCtrlV2::ShowUnlockedState() {
    Db* db = LoadedDb();
    if (!db) return;
    std::vector<int> stars = db->GetStoryLvlsState(stateId);
    // A shorter saved list is padded with zero stars, so the index below stays in range.
    stars.resize(levelCtrls.size(), 0);
    for (std::size_t i = 0; i < levelCtrls.size(); ++i) {
        if (!levelCtrls[i]) continue;
        if (static_cast<int>(i) == kSpecialLevel)
            levelCtrls[i]->SetFinishSpecialLevel(stars[i]);
        else
            levelCtrls[i]->SetOnLevel(stars[i]);
    }
}

void StoryStateCtrlV2::ShowCurrentState() {
    Db* db = LoadedDb();
    if (!db) return;
    // The controller's level takes precedence over the saved one while a controller exists.
    const int frontier = StoryControllerV2::Instance ? StoryControllerV2::Instance->currentLevel : db->GetCurrentStoryLvl();
    std::vector<int> stars = db->GetStoryLvlsState(stateId);
    stars.resize(levelCtrls.size(), 0);
    for (std::size_t i = 0; i < levelCtrls.size(); ++i) {
        StoryLevelCtrlV2* l = levelCtrls[i].get();
        if (!l) continue;
        const int n = static_cast<int>(i);
        // With the frontier at 6, levels 0 to 4 and 6 are playable, 5 shows as won and 7 and 8 are
        // closed. With the frontier at 5, level 5 itself is still playable.
        if (n > frontier)
            l->SetOffLevel();
        else if (n < frontier && n == kSpecialLevel)
            l->SetFinishSpecialLevel(stars[i]);
        else
            l->SetOnLevel(stars[i]);
    }
}
