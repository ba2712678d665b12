#pragma once
// A row of the single-hero grid: its cells in order, filled from the controller's items. A row
// copied from the template finds its own cells (every SelectHeroCellView under it, in order).
#include <memory>
#include <vector>

#include "menu/hero_screens/grids/select_hero_cell_view.h"

class SelectHeroesCellView : public ae::Cloneable<SelectHeroesCellView> {
public:
    std::vector<ae::Ref<SelectHeroCellView>> heroCellViews;

    // Cell i shows item startingIndex + i, or nothing past the end; the cell of heroIdx is chosen
    // silently.
    void SetData(const std::vector<std::shared_ptr<HeroViewData>>& data, int startingIndex,
                 const SelectHeroSelectedDelegate& selected, int heroIdx);

    void Awake() override;
};
