/*
 * Fills the attack panel from the level table and the player's saved stars. An unknown level
 * returns before any label is touched, so the previous texts remain.
 */
#include "menu/modes/story/story_panel_attack_ctrl_v2.h"

#include "data/heroes_mng.h"
#include "data/story_lvls_data.h"
#include "engine/core/log.h"
#include "menu/shell/loaded_db.h"

bool StoryPanelAttackCtrlV2::ShowEnemyInfo(int stateId, int level) {
    const EntityStoryLvl* lvl = StoryLvlsData::GetLevelData(stateId, level);  // logs a level outside
    if (!lvl) return false;
    if (enemyImg && HeroesMng::Instance()) enemyImg->portrait = HeroesMng::Instance()->GetHeroAvatar(lvl->bossId);
    if (enemyNameTxt) enemyNameTxt->text = lvl->name;
    if (powerTxt) powerTxt->text = std::to_string(lvl->atk);
    if (hpTxt) hpTxt->text = std::to_string(lvl->hp);
    if (mpTxt) mpTxt->text = std::to_string(lvl->mp);
    if (critTxt) critTxt->text = std::to_string(lvl->critical);
    if (levelTxt) levelTxt->text = ae::Str("Chapter ", stateId + 1, " - Level ", level + 1);
    Db* db = LoadedDb();
    // Stars are saved under one running number across the chapters. Without a loaded database the
    // level counts as not yet won.
    const int won = db ? db->GetUnlockLvlStars(stateId * StoryLvlsData::kLevelsPerState + level) : 0;
    // For a level paying 100 this shows 100 at no stars, 66 at one and 33 from two on, since the
    // division rounds down first.
    if (rewardCoinTxt) rewardCoinTxt->text = std::to_string(NextReward(lvl->rewardCoin, won));
    if (rewardGemObj) rewardGemObj->SetActive(lvl->rewardGem > 0);
    if (rewardGemTxt && lvl->rewardGem > 0) rewardGemTxt->text = std::to_string(lvl->rewardGem);
    return true;
}
