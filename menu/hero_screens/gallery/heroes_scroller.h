#pragma once
// The hero gallery's grid: a plain scroll view holding one element per offered hero, unlocked
// ones first, made at the first build and refilled afterwards. Three elements to a row of 125
// units.
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/grids/hero_grid_scroller.h"

class HeroesScroller : public HeroGridScroller<HeroesScroller, HeroElementCtrl> {
public:
    static constexpr int kPerRow = 3;
    static constexpr float kRowHeight = 125;

    // The first build; the first element (the first unlocked hero) is shown; no scrolling.
    void LoadData();
    // Refills the elements in the current order, frames the one of selectedId and scrolls to its row.
    void ReloadData();
    void ScrollToElement(int order);
};
