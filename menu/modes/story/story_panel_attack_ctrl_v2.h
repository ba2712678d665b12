#pragma once
// The story map's attack panel: the level's boss (portrait, name, attack, HP, Ki, critical) and
// the most the next win there can pay.
#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class StoryPanelAttackCtrlV2 : public ae::Behaviour {
public:
    ae::Ref<HeroPortraitImage> enemyImg;
    ae::Ref<ae::UILabel> enemyNameTxt, powerTxt, hpTxt, mpTxt, critTxt;
    ae::Ref<ae::GameObject> rewardCoinObj, rewardGemObj;
    ae::Ref<ae::UILabel> rewardCoinTxt, rewardGemTxt;
    ae::Ref<ae::UILabel> levelTxt;  // optional: "Chapter c - Level l"

    // The coins the next win pays after p stars already won there, of a level paying r.
    static int NextReward(int r, int p) { return p <= 0 ? r : p == 1 ? (r / 3) * 2 : r / 3; }

    // False (logged) for a level outside the story table.
    bool ShowEnemyInfo(int stateId, int level);
};
