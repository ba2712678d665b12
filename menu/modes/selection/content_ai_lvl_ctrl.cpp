/*
 * Keeps one difficulty number from 0 to 3 and applies it through SetAILvlInfo, which stores it
 * with the subclass's Write and then shows the label and the subclass's Reward.
 */
#include "menu/modes/selection/content_ai_lvl_ctrl.h"

#include "data/db.h"
#include "engine/ui/format.h"

std::string ContentAILvlCtrl::LevelLabel(int level) {
    switch (level) {
        case 0: return "easy";
        case 1: return "normal";
        case 2: return "hard";
        default: return "extreme";
    }
}

void ContentAILvlCtrl::Init() {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess()) return;
    aiLvl = 1;
    SetAILvlInfo(aiLvl);
}

void ContentAILvlCtrl::ChangeAILvl() {
    // Wraps after the last level: 2 gives 3 (extreme), and 3 gives 0 (easy).
    aiLvl = aiLvl == 3 ? 0 : aiLvl + 1;
    SetAILvlInfo(aiLvl);
}

void ContentAILvlCtrl::SetAILvlInfo(int level) {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db) return;
    const auto l = static_cast<LevelOfDifficult>(level);
    Write(*db, l);
    if (aiLvlTxt) aiLvlTxt->text = LevelLabel(level);
    const EntityReward reward = Reward(*db, l);
    if (coinTxt) coinTxt->text = ae::fmt::RightN0(reward.coin);
    if (ShowsGems() && gemTxt) gemTxt->text = ae::fmt::RightN0(reward.gem);
}
