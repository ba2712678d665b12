/*
 * Turns a hero record into four texts and four bar values. Both SetHeroData overloads end in
 * SetTexts and SetBars, which skip widgets that are not bound, so a partly wired panel still
 * works.
 */
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"

#include "data/heroes_data.h"
#include "engine/ui/format.h"

using ae::fmt::Plain;

void HeroesListDetailCtrl::SetTexts(const std::string& hp, const std::string& atk, const std::string& mp,
                                    const std::string& crit) {
    if (textHp) textHp->text = hp;
    if (textAtk) textAtk->text = atk;
    if (textMp) textMp->text = mp;
    if (textCrit) textCrit->text = crit;
}

void HeroesListDetailCtrl::SetBars(float atk, float hp, float mp, float crit) {
    if (powerProgressor) powerProgressor->value = atk;
    if (hpProgressor) hpProgressor->value = hp;
    if (mpProgressor) mpProgressor->value = mp;
    if (critProgressor) critProgressor->value = crit;
}

void HeroesListDetailCtrl::SetHeroData(const EntityHero& h) {
    if (h.id < 0) {
        SetTexts("?", "?", "?", "?");
        SetBars(0, 0, 0, 0);
        return;
    }
    SetTexts(Plain(h.hp), Plain(h.atk), Plain(h.mp), Plain(h.critical) + "%");
    // The full values are floats, so the division keeps fractions: 450 HP of 900 gives 0.5, and
    // 1200 gives 1.33, passed on unclamped.
    SetBars(h.atk / kFullAtk, h.hp / kFullHp, h.mp / kFullMp, h.critical / kFullCrit);
}

void HeroesListDetailCtrl::SetHeroData(int id) {
    // -1 skips the lookup, which keeps the random choice from being logged as missing.
    const EntityHero* h = id == -1 ? nullptr : HeroesData::GetHeroData(id);
    if (!h) {
        SetTexts("?", "?", "?", "?%");
        SetBars(0, 0, 0, 0);
        return;
    }
    SetHeroData(*h);
}

void HeroesListDetailCtrl::SetDefaultHeroData() {
    SetTexts("", "", "", "");
    SetBars(0, 0, 0, 0);
}
