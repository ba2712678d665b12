#pragma once
// A row of the versus multi grid: its cells in order. A copy of the row template finds its own
// cells (every MultiSelectHeroViewCell under it, in order).
#include <memory>
#include <vector>

#include "menu/modes/versus/multi_select_hero_view_cell.h"

class MultiSelectHeroesViewCell : public ae::Cloneable<MultiSelectHeroesViewCell> {
public:
    std::vector<ae::Ref<MultiSelectHeroViewCell>> heroCellViews;

    void Awake() override {
        heroCellViews.clear();
        for (auto* c : gameObject()->GetComponentsInChildren<MultiSelectHeroViewCell>(true)) heroCellViews.push_back(c);
    }
    // Cell i shows item first + i, or nothing past the end.
    void SetData(const std::vector<std::shared_ptr<HeroMultiData>>& data, int first,
                 const HeroMultiSelectedDelegate& selected) {
        for (std::size_t i = 0; i < heroCellViews.size(); ++i) {
            const int index = first + static_cast<int>(i);
            auto item = index < static_cast<int>(data.size()) ? data[static_cast<std::size_t>(index)] : nullptr;
            if (heroCellViews[i]) heroCellViews[i]->SetData(index, item, selected);
        }
    }
};
