#pragma once
// One element of the hero gallery's grid. A tap selects it with the button sound.
#include "menu/hero_screens/grids/hero_element_view.h"

class HeroesScroller;

class HeroElementCtrl : public HeroElementView {
public:
    ae::Ref<HeroesScroller> scroller;

    void OnSelected();
    void OnSelectedSilent();
    // Own frame shown, and the gallery's shown element.
    void ShowSelected();
};
