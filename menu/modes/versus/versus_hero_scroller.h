#pragma once
// The versus grid: builds one cell per hero from its template (Random, the unlocked heroes, the
// day's trial heroes, the other locked heroes), tells every cell which hero a side picked, reloads
// the cells and scrolls to a cell's row (8 cells a row, 97 units apart).
#include <memory>
#include <vector>

#include "data/entity_unlock.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/ui_scroll_view.h"

class Db;
class VersusElementCtrl;
enum class SelectType;

class VersusHeroScroller : public ae::Behaviour {
public:
    static constexpr int kCellsPerRow = 8;
    static constexpr float kRowPitch = 97;

    bool loadDataSuccess = false;
    ae::Event<int, SelectType> SelectedChange;
    ae::Ref<ae::GameObject> elementPrefab;  // the cell template, kept inactive
    std::vector<ae::Ref<VersusElementCtrl>> elements;
    ae::Ref<ae::UIScrollView> scrollRect;
    ae::Ref<ae::UIRect> contentTrans;

    // The grid's hero list, setting or clearing the locked records' trial flags.
    static std::vector<std::shared_ptr<EntityUnlock>> HeroList(const Db& db);

    void LoadData();
    // Every cell again with its own record.
    void ReloadData();
    void UpdateScrollerForTrial() { ReloadData(); }
    // The list made again onto the same cells; then the row of heroId's cell scrolls into view.
    void HardReloadData(int heroId);
    // Scrolls the row of a cell to the top, as far as the grid goes.
    void ScrollToElement(int order);
    // The scroll offset of a cell's row.
    static float RowOffset(int order) { return order < kCellsPerRow ? 0.f : static_cast<float>(order / kCellsPerRow) * kRowPitch; }
    // The cell of a hero, or nullptr.
    VersusElementCtrl* ElementOf(int heroId) const;
};
