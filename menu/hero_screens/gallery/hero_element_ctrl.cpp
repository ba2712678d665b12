/*
 * Passes a pick in the gallery's grid to the scroller and the screen, with a lighter path for
 * re-framing after a refill.
 */
#include "menu/hero_screens/gallery/hero_element_ctrl.h"

#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"
#include "menu/shell/gm_sound_ctrl.h"

void HeroElementCtrl::OnSelected() {
    int id = heroId();
    if (scroller) {
        scroller->SelectedChange.Raise(id);
        scroller->selectedId = id;
    }
    if (HeroesViewCtrl* screen = HeroesViewCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (GMSoundCtrl::Instance) GMSoundCtrl::Instance->PlayBtnSound();
}

void HeroElementCtrl::OnSelectedSilent() {
    if (HeroesViewCtrl* screen = HeroesViewCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (scroller) scroller->selectedId = heroId();
    ShowFrame();
}

// After a refill the selected hero may sit in another element, so the screen's reference has to
// follow it. The hero itself is unchanged, so ChangeSelectHero is not called.
void HeroElementCtrl::ShowSelected() {
    ShowFrame();
    if (HeroesViewCtrl* screen = HeroesViewCtrl::Instance.get()) screen->selectedElement = this;
}
