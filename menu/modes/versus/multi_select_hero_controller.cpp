/*
 * Turns the database's hero records into one ordered list of items and serves it to the recycling
 * scroll view row by row. LoadData rebuilds the list and reloads the scroller, which then asks for
 * the row count, the height and the row views; each row gets the list, its first index and a
 * callback to CellViewSelected. The picks themselves live in ModeVersus, and an item's status only
 * mirrors them.
 */
#include "menu/modes/versus/multi_select_hero_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/modes/versus/multi_select_heroes_view_cell.h"
#include "menu/shell/loaded_db.h"

void MultiSelectHeroController::Awake() {
    if (scroller) scroller->SetDataSource(this);
    Db* db = LoadedDb();
    ae::Log::Info("player: " + std::string(db && db->player() ? db->player()->name : ""));
}

void MultiSelectHeroController::LoadData() {
    // A cell may still hold an old item through its shared pointer, so clearing the list need not
    // destroy it. Without its listeners it can no longer change a cell's frames.
    for (auto& item : _data) item->selectedChanged.Clear();
    _data.clear();
    Db* db = LoadedDb();
    if (db) {
        // Random has to stay at index 0, because CellViewSelected treats that item apart from the
        // heroes.
        _data.push_back(std::make_shared<HeroMultiData>(std::make_shared<EntityUnlock>(EntityUnlock::Default()),
                                                        SelectedStatus::NONE, MultiCellType::UNLOCK));
        for (auto& u : db->GetUnlockHeroes())
            _data.push_back(std::make_shared<HeroMultiData>(u, SelectedStatus::NONE, MultiCellType::UNLOCK));
        // The two passes below use opposite conditions, so each locked record is added once, trial
        // heroes first. With 3, 7 and 9 locked and 7 on trial, the order is 7, 3, 9; once
        // trialStatus is set it is 3, 7, 9, all as LOCK.
        auto locked = db->GetLockHeroes();
        auto inTrial = [db](int id) {
            return std::find(db->trialHeroes.begin(), db->trialHeroes.end(), id) != db->trialHeroes.end();
        };
        for (auto& u : locked)
            if (!db->trialStatus && inTrial(u->id))
                _data.push_back(std::make_shared<HeroMultiData>(u, SelectedStatus::NONE, MultiCellType::TRIAL));
        for (auto& u : locked)
            if (db->trialStatus || !inTrial(u->id))
                _data.push_back(std::make_shared<HeroMultiData>(u, SelectedStatus::NONE, MultiCellType::LOCK));
    }
    if (!scroller) return;
    scroller->SetDataSource(this);
    scroller->ReloadData(0);
}

void MultiSelectHeroController::CellViewSelected(MultiSelectHeroViewCell* cell) {
    ModeVersus* v = ModeVersus::Instance.get();
    if (!cell || !v || _data.empty()) return;
    const bool player = v->selectType == SelectType::PLAYER;
    // Random's id is -1, the same as a side without a hero, so the id comparison below cannot
    // decide its mark. It loses the mark once the side now choosing has a real hero.
    if ((player && v->playerHeroId != -1) || (!player && v->comHeroId != -1))
        _data[0]->ChangeSelectedStatus(SelectedStatus::NONE);
    auto items = _data;  // a snapshot: a listener may reload the grid
    for (std::size_t i = 1; i < items.size(); ++i) {
        const int id = items[i]->heroId();
        if (id != v->playerHeroId && id != v->comHeroId) items[i]->ChangeSelectedStatus(SelectedStatus::NONE);
    }
}

void MultiSelectHeroController::ReloadData() {
    ModeVersus* v = ModeVersus::Instance.get();
    if (!v) return;
    const bool player = v->selectType == SelectType::PLAYER;
    const int mine = player ? v->playerHeroId : v->comHeroId, other = player ? v->comHeroId : v->playerHeroId;
    auto items = _data;
    for (auto& item : items) {
        // If the choosing side has no hero, mine is -1 and this marks Random. Otherwise Random is
        // cleared only when the other side has no hero either.
        if (item->heroId() == mine)
            item->ChangeSelectedStatus(player ? SelectedStatus::PLAYER : SelectedStatus::COM);
        else if (item->heroId() == -1 && other == -1)
            item->ChangeSelectedStatus(SelectedStatus::NONE);
    }
}

int MultiSelectHeroController::GetNumberOfCells(ae::UIRecyclingScrollView&) {
    const int per = std::max(1, numberOfCellsPerRow);
    // Rounds up: 11 items at 5 a row give 15 / 5 = 3 rows, and no items give 4 / 5 = 0. The
    // minimum of 1 prevents a division by zero.
    return (static_cast<int>(_data.size()) + per - 1) / per;
}

float MultiSelectHeroController::GetCellViewSize(ae::UIRecyclingScrollView&, int) { return kRowHeight; }

ae::GameObject* MultiSelectHeroController::GetCellView(ae::UIRecyclingScrollView& s, int row) {
    ae::GameObject* view = s.GetCellView(cellViewPrefab);
    if (!view) return nullptr;
    const int per = std::max(1, numberOfCellsPerRow), first = row * per;
    view->name = "Cell " + std::to_string(first) + " to " + std::to_string(first + per - 1);
    ae::Ref<MultiSelectHeroController> self = this;
    if (auto* r = view->GetComponent<MultiSelectHeroesViewCell>())
        r->SetData(_data, first, [self](MultiSelectHeroViewCell* cell) {
            if (self) self->CellViewSelected(cell);
        });
    else
        ae::Log::Warn("MultiSelectHeroController: the row template has no MultiSelectHeroesViewCell");
    return view;
}
