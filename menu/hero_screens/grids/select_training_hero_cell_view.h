#pragma once
// The cell of the Training view's grid: a tap plays the button sound and reports the cell.
#include "menu/hero_screens/grids/select_hero_cell_view.h"

class SelectTrainingHeroCellView : public ae::Cloneable<SelectTrainingHeroCellView, SelectHeroCellView> {
public:
    void OnSelected() override { Report(true); }
    void OnSelectedSilent() override { Report(false); }
};
