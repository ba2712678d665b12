#pragma once
// The versus multi grid's data source, on the recycling scroll view: Random, the unlocked heroes,
// the day's trial heroes, the other locked heroes, in rows of numberOfCellsPerRow, 100 units high.
// It fills only when LoadData is called; its cells write the versus view's picks, so a scene may
// use it in place of the versus view's own grid.
#include <memory>
#include <vector>

#include "engine/ui/ui_recycling_scroll_view.h"
#include "menu/modes/versus/hero_multi_data.h"
#include "menu/modes/versus/multi_select_hero_view_cell.h"

class MultiSelectHeroController : public ae::Behaviour, public ae::UIRecyclingDataSource {
public:
    static constexpr float kRowHeight = 100;

    std::vector<std::shared_ptr<HeroMultiData>> _data;
    ae::Ref<ae::UIRecyclingScrollView> scroller;
    ae::Ref<ae::GameObject> cellViewPrefab;
    int numberOfCellsPerRow = 5;

    void Awake() override;
    void LoadData();
    // Marks the items of the current picks again (with their events).
    void ReloadData();
    // After a cell's choice: the items no side holds lose their marks.
    void CellViewSelected(MultiSelectHeroViewCell* cell);

    int GetNumberOfCells(ae::UIRecyclingScrollView& scroller) override;
    float GetCellViewSize(ae::UIRecyclingScrollView& scroller, int dataIndex) override;
    ae::GameObject* GetCellView(ae::UIRecyclingScrollView& scroller, int dataIndex) override;
};
