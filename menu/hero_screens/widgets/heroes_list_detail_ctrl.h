#pragma once
// The stat panel beside every hero grid: attack, HP, Ki and critical chance of one hero, as
// numbers and as four bars (1 = a full bar; values above one are the bar's to draw).
#include "data/entity_hero.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"

class HeroesListDetailCtrl : public ae::Behaviour {
public:
    // What fills each bar.
    static constexpr float kFullAtk = 100, kFullHp = 900, kFullMp = 400, kFullCrit = 50;

    ae::Ref<ae::UILabel> textHp;
    ae::Ref<ae::UILabel> textAtk;
    ae::Ref<ae::UILabel> textMp;
    ae::Ref<ae::UILabel> textCrit;
    ae::Ref<ae::UIProgressBar> powerProgressor;
    ae::Ref<ae::UIProgressBar> hpProgressor;
    ae::Ref<ae::UIProgressBar> mpProgressor;
    ae::Ref<ae::UIProgressBar> critProgressor;

    // A record with a negative id shows "?" in every text and empty bars.
    void SetHeroData(const EntityHero& entityHero);
    // -1, the random choice: "?" and "?%" with empty bars. An id the catalogue does not hold
    // shows the same (the catalogue logs it).
    void SetHeroData(int id);
    void SetDefaultHeroData();

private:
    void SetTexts(const std::string& hp, const std::string& atk, const std::string& mp, const std::string& crit);
    void SetBars(float atk, float hp, float mp, float crit);
};
