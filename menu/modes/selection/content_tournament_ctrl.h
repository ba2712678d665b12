#pragma once
// The tournament content: difficulty in Db.aiTournamentLvl, coin and gem preview of a won
// tournament.
#include "data/db.h"
#include "menu/modes/selection/content_ai_lvl_ctrl.h"

class ContentTournamentCtrl : public ContentAILvlCtrl {
protected:
    void Write(Db& db, LevelOfDifficult level) const override { db.aiTournamentLvl = level; }
    EntityReward Reward(const Db& db, LevelOfDifficult level) const override { return db.GetTournamentReward(level); }
    bool ShowsGems() const override { return true; }
};
