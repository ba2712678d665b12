/*
 * Carries a pick in the chooser's grid to the scroller and the screen.
 */
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"

#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "menu/shell/gm_sound_ctrl.h"

void SelectHeroElementCtrl::OnSelected() {
    int id = heroId();
    if (scroller) {
        // Each listening element compares this id with its own hero, so the old frame goes off as
        // the new one comes on.
        scroller->SelectedChange.Raise(id);
        scroller->selectedId = id;
    }
    if (ChooseSingleHeroCtrl* screen = ChooseSingleHeroCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (GMSoundCtrl::Instance) GMSoundCtrl::Instance->PlayBtnSound();
}

// Raises no event, so other frames stay as they are; the scroller calls this after filling the
// elements, which hides them.
void SelectHeroElementCtrl::OnSelectedSilent() {
    if (ChooseSingleHeroCtrl* screen = ChooseSingleHeroCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (scroller) scroller->selectedId = heroId();
    ShowSelected();
}
