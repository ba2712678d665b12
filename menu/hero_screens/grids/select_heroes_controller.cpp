/*
 * Feeds the recycling scroll view with rows of heroes built from Db. OnEnable puts the current
 * mode's hero in heroIdx and calls LoadDataAfterBuy, which rebuilds _data and reloads the view;
 * the view then asks for the row count, height and rows through the data source methods. A chosen
 * cell comes back through the Chooser delegate to CellViewSelected. Cell indexes are positions in
 * _data, so its order has to stay fixed between reloads.
 */
#include "menu/hero_screens/grids/select_heroes_controller.h"

#include <algorithm>

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/shell/gm.h"

void SelectHeroesController::Awake() {
    if (scroller) scroller->SetDataSource(this);
}

void SelectHeroesController::OnEnable() {
    Db* db = Db::Instance();
    if (!db || !db->loadDbSuccess()) return;
    GameMode mode = GM::Instance ? GM::Instance->gameModeSelected : GameMode::None;
    EntityPlayer* player = db->player();
    switch (mode) {
        case GameMode::Training: heroIdx = db->trainingHero; break;
        case GameMode::Story: heroIdx = player ? player->storyHero : 0; break;
        case GameMode::Tournament: heroIdx = player ? player->tournamentHero : 0; break;
        default: heroIdx = 0; break;
    }
    // heroIdx has to be set by now, since GetCellView passes it to the rows.
    LoadDataAfterBuy();
}

void SelectHeroesController::LoadDataAfterBuy() {
    Db* db = Db::Instance();
    // Listeners on the old items are dropped first, so an item still held elsewhere no longer
    // reports to them.
    for (auto& item : _data) item->selectedChanged.Clear();
    _data.clear();
    if (db && db->loadDbSuccess()) {
        for (auto& u : db->GetUnlockHeroes()) _data.push_back(std::make_shared<HeroViewData>(u));
        for (auto& u : db->GetLockHeroes()) _data.push_back(std::make_shared<HeroViewData>(u));
    }
    if (!scroller) {
        ae::Log::Warn("SelectHeroesController: no scroll view to show the heroes");
        return;
    }
    scroller->SetDataSource(this);
    scroller->ReloadData(0);
}

SelectHeroSelectedDelegate SelectHeroesController::Chooser() {
    ae::Ref<SelectHeroesController> self = this;
    return [self](SelectHeroCellView* cell) {
        if (self) self->CellViewSelected(cell);
    };
}

// Compares each item's position with the cell's index: index 3 selects item 3 and deselects the
// rest, while an index outside the list deselects them all.
void SelectHeroesController::CellViewSelected(SelectHeroCellView* cell) {
    if (!cell) return;
    int chosen = cell->DataIndex();
    // A snapshot: a listener may reload the grid.
    auto items = _data;
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->SetSelected(static_cast<int>(i) == chosen);
}

std::shared_ptr<HeroViewData> SelectHeroesController::ItemOf(int heroId) const {
    for (auto& item : _data)
        if (item->heroId() == heroId) return item;
    return nullptr;
}

// Rounds up: 12 heroes at 5 per row give (12 + 4) / 5 = 3 rows, and no heroes give 4 / 5 = 0. A
// setting below 1 counts as 1, which prevents a division by zero.
int SelectHeroesController::GetNumberOfCells(ae::UIRecyclingScrollView&) {
    int per = std::max(1, numberOfCellsPerRow);
    return (static_cast<int>(_data.size()) + per - 1) / per;
}

float SelectHeroesController::GetCellViewSize(ae::UIRecyclingScrollView&, int) { return kRowHeight; }

ae::GameObject* SelectHeroesController::GetCellView(ae::UIRecyclingScrollView& s, int row) {
    ae::GameObject* view = s.GetCellView(cellViewPrefab);
    if (!view) return nullptr;
    int per = std::max(1, numberOfCellsPerRow);
    int first = row * per;
    view->name = "Cell " + std::to_string(first) + " to " + std::to_string(first + per - 1);
    if (auto* r = view->GetComponent<SelectHeroesCellView>())
        r->SetData(_data, first, Chooser(), heroIdx);
    else
        ae::Log::Warn("SelectHeroesController: the row template has no SelectHeroesCellView");
    return view;
}
