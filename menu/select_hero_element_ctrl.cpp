/*
 * Passes a selection of this element on to the scroller and the chooser screen. A tap also raises
 * SelectedChange and plays a sound.
 */
#include "menu/select_hero_element_ctrl.h"

#include "menu/choose_single_hero_ctrl.h"
#include "menu/gm_sound_ctrl.h"
#include "menu/select_heroes_scroller.h"

void SelectHeroElementCtrl::OnSelected() {
    int id = heroId();
    if (scroller) {
        scroller->SelectedChange.Raise(id);
        scroller->selectedId = id;
    }
    if (ChooseSingleHeroCtrl* screen = ChooseSingleHeroCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (GMSoundCtrl::Instance) GMSoundCtrl::Instance->PlayBtnSound();
}

// Raises no event, so the other elements are not told here and this one refreshes its own look.
void SelectHeroElementCtrl::OnSelectedSilent() {
    if (ChooseSingleHeroCtrl* screen = ChooseSingleHeroCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (scroller) scroller->selectedId = heroId();
    ShowSelected();
}
