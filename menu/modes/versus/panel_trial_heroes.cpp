/*
 * Shows the portrait and name of the hero in ModeVersus::trialHeroId whenever the panel is
 * enabled; a negative id gives an empty name.
 */
#include "menu/modes/versus/panel_trial_heroes.h"

#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "menu/modes/versus/mode_versus.h"

void PanelTrialHeroes::OnEnable() {
    ModeVersus* v = ModeVersus::Instance.get();
    if (!v) return;
    const int id = v->trialHeroId;
    if (heroImg && HeroesMng::Instance()) heroImg->portrait = HeroesMng::Instance()->GetAvatar(id);
    if (heroNameTxt) heroNameTxt->text = id >= 0 ? HeroesData::GetHeroName(id) : "";
}
