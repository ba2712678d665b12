#pragma once
// One element of the single-hero chooser's grid. A tap selects it with the button sound.
#include "menu/hero_screens/grids/hero_element_view.h"

class SelectHeroesScroller;

class SelectHeroElementCtrl : public HeroElementView {
public:
    ae::Ref<SelectHeroesScroller> scroller;

    void OnSelected();
    void OnSelectedSilent();
    void ShowSelected() { ShowFrame(); }
};
