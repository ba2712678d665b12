#pragma once
// The single-hero chooser's grid: a plain scroll view holding one element per offered hero,
// unlocked ones first, all made at the first build and refilled afterwards. Four elements to a
// row of 90 units.
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/grids/hero_grid_scroller.h"

class SelectHeroesScroller : public HeroGridScroller<SelectHeroesScroller, SelectHeroElementCtrl> {
public:
    static constexpr int kPerRow = 4;
    static constexpr float kRowHeight = 90;

    bool loadDataSuccess = false;

    // The first build: one element per offered hero; the element of the selected hero among the
    // unlocked ones (else the first) is selected, and the grid starts at its top.
    void LoadData();
    // Refills the elements in the current order and selects the element of selectedId.
    void ReloadData();
    // The content at the row of the element at an order.
    void ScrollToElement(int order);
};
