/*
 * Binds one row of the hero grid to a stretch of the item list.
 */
#include "menu/hero_screens/grids/select_heroes_cell_view.h"

void SelectHeroesCellView::Awake() {
    heroCellViews.clear();
    for (auto* c : gameObject()->GetComponentsInChildren<SelectHeroCellView>(true)) heroCellViews.push_back(c);
}

void SelectHeroesCellView::SetData(const std::vector<std::shared_ptr<HeroViewData>>& data, int first,
                                   const SelectHeroSelectedDelegate& selected, int heroIdx) {
    for (std::size_t i = 0; i < heroCellViews.size(); ++i) {
        SelectHeroCellView* cell = heroCellViews[i].get();
        if (!cell) continue;
        int index = first + static_cast<int>(i);
        // With 12 items and first = 10, cells 0 and 1 take items 10 and 11, and later cells get
        // nullptr.
        auto item = index >= 0 && index < static_cast<int>(data.size()) ? data[static_cast<std::size_t>(index)] : nullptr;
        cell->SetData(index, item, selected);
        // Chosen only after SetData has given the cell its index and delegate.
        if (item && item->heroId() == heroIdx) cell->OnSelectedSilent();
    }
}
