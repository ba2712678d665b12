#pragma once
// The cell of the single-hero grid of Versus, Story and Tournament: a tap plays the button sound and reports the cell.
#include "menu/hero_screens/grids/select_hero_cell_view.h"

class SelectViewHeroSingleCellCtrl : public ae::Cloneable<SelectViewHeroSingleCellCtrl, SelectHeroCellView> {
public:
    void OnSelected() override { Report(true); }
    void OnSelectedSilent() override { Report(false); }
};
