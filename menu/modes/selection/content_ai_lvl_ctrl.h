#pragma once
// A difficulty content of the mode selection screen: the difficulty button cycles Easy, Normal,
// Hard, Extreme, writes the difficulty into Db and previews the reward it pays. Every showing
// starts again at Normal. ContentVersusCtrl and ContentTournamentCtrl are its two kinds.
#include <string>

#include "data/entity_reward.h"
#include "data/game_enums.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class Db;

class ContentAILvlCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UILabel> aiLvlTxt;
    ae::Ref<ae::UILabel> coinTxt;
    ae::Ref<ae::UILabel> gemTxt;
    int aiLvl = 1;

    void OnEnable() override { Init(); }
    void ChangeAILvl();
    static std::string LevelLabel(int aiLvl);

protected:
    virtual void Write(Db& db, LevelOfDifficult level) const = 0;
    virtual EntityReward Reward(const Db& db, LevelOfDifficult level) const = 0;
    virtual bool ShowsGems() const = 0;

private:
    void Init();
    void SetAILvlInfo(int level);
};
