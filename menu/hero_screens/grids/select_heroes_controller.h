#pragma once
// The single-hero grid's data source: one item per offered hero, the unlocked ones first, rows
// of numberOfCellsPerRow cells, 90 units high. Each time it is enabled it re-reads Db, makes its
// items anew and preselects the current mode's hero; exactly one item is selected at a time.
//
//   auto* grid = node->AddComponentInit<SelectHeroesController>([&](SelectHeroesController& c) {
//       c.scroller = scrollView;        // a UIRecyclingScrollView
//       c.cellViewPrefab = rowTemplate; // an inactive row with a SelectHeroesCellView
//   });
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_recycling_scroll_view.h"
#include "menu/hero_screens/grids/select_heroes_cell_view.h"
#include "menu/hero_screens/widgets/hero_view_data.h"

class SelectHeroesController : public ae::Behaviour, public ae::UIRecyclingDataSource {
public:
    static constexpr float kRowHeight = 90;

    int heroIdx = 6;
    std::vector<std::shared_ptr<HeroViewData>> _data;
    ae::Ref<ae::UIRecyclingScrollView> scroller;
    ae::Ref<ae::GameObject> cellViewPrefab;
    int numberOfCellsPerRow = 5;

    void Awake() override;
    void OnEnable() override;
    // Makes the items anew from Db and reloads the grid at the top.
    void LoadDataAfterBuy();
    // Selects exactly the chosen cell's item; nothing for no cell.
    void CellViewSelected(SelectHeroCellView* cell);
    // The item of a hero, or nullptr.
    std::shared_ptr<HeroViewData> ItemOf(int heroId) const;

    int GetNumberOfCells(ae::UIRecyclingScrollView& scroller) override;
    float GetCellViewSize(ae::UIRecyclingScrollView& scroller, int dataIndex) override;
    ae::GameObject* GetCellView(ae::UIRecyclingScrollView& scroller, int dataIndex) override;

private:
    SelectHeroSelectedDelegate Chooser();
};
