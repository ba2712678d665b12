#pragma once
// The versus content: difficulty in Db.aiVersusLvl, coin preview of a won battle.
#include "data/db.h"
#include "menu/modes/selection/content_ai_lvl_ctrl.h"

class ContentVersusCtrl : public ContentAILvlCtrl {
protected:
    void Write(Db& db, LevelOfDifficult level) const override { db.aiVersusLvl = level; }
    EntityReward Reward(const Db& db, LevelOfDifficult level) const override { return db.GetVersusReward(level); }
    bool ShowsGems() const override { return false; }
};
