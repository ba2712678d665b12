/*
 * Makes the ordered hero list and binds it to cells by index. LoadData destroys the old cells and
 * builds new ones, ReloadData redraws each cell from the record it already has, and HardReloadData
 * makes the list again and hands its records to the existing cells. A cell therefore does not
 * belong to one hero for good, so look it up with ElementOf after a reload.
 */
#include "menu/modes/versus/versus_hero_scroller.h"

#include <algorithm>

#include "menu/modes/versus/mode_versus.h"
#include "menu/modes/versus/versus_element_ctrl.h"
#include "menu/shell/loaded_db.h"

std::vector<std::shared_ptr<EntityUnlock>> VersusHeroScroller::HeroList(const Db& db) {
    std::vector<std::shared_ptr<EntityUnlock>> list;
    list.push_back(std::make_shared<EntityUnlock>(EntityUnlock::Default()));
    for (auto& u : db.GetUnlockHeroes()) list.push_back(u);
    auto locked = db.GetLockHeroes();
    // With trialStatus set no hero is on trial: the flags are cleared and the locked heroes follow
    // in Db's order.
    if (db.trialStatus) {
        for (auto& u : locked) {
            u->trial = false;
            list.push_back(u);
        }
        return list;
    }
    auto isTrial = [&db](const EntityUnlock& u) {
        return std::find(db.trialHeroes.begin(), db.trialHeroes.end(), u.id) != db.trialHeroes.end();
    };
    // Two passes bring the trial heroes forward and keep Db's order inside each group: locked 4,
    // 7, 9 with 7 on trial become 7, 4, 9.
    for (auto& u : locked)
        if (isTrial(*u)) {
            u->trial = true;
            list.push_back(u);
        }
    for (auto& u : locked)
        if (!isTrial(*u)) list.push_back(u);
    return list;
}

void VersusHeroScroller::LoadData() {
    Db* db = LoadedDb();
    if (!db || !elementPrefab || !contentTrans) return;
    loadDataSuccess = true;
    for (auto& e : elements)
        if (e) ae::Destroy(e->gameObject());
    elements.clear();
    for (auto& record : HeroList(*db)) {
        ae::GameObject* go = ae::Instantiate(elementPrefab.get(), {0, 0}, 0, contentTrans->transform());
        go->name = "Cell" + std::to_string(elements.size());
        go->SetActive(true);
        auto* cell = go->AddComponent<VersusElementCtrl>();
        cell->scroller = this;
        cell->LoadData(record, true);
        cell->Listen(SelectedChange);
        elements.push_back(cell);
    }
}

void VersusHeroScroller::ReloadData() {
    for (auto& e : elements)
        if (e) e->LoadData(e->unlockData, false);
}

void VersusHeroScroller::HardReloadData(int heroId) {
    Db* db = LoadedDb();
    if (!db) return;
    auto list = HeroList(*db);
    int at = 0;
    // An unlock moves a hero within the list: the cells stay as many as the records.
    const std::size_t n = std::min(list.size(), elements.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (elements[i]) elements[i]->LoadData(list[i], true);
        // Zero doubles as "not found", so an id missing from the list scrolls to the top.
        if (list[i]->id == heroId && at == 0) at = static_cast<int>(i);
    }
    ScrollToElement(at);
}

void VersusHeroScroller::ScrollToElement(int order) {
    if (!scrollRect) return;
    // Keeps the horizontal offset. Cell 17 lies in row 17 / 8 = 2, so the vertical offset is 2 *
    // 97 = 194.
    scrollRect->SetOffset({scrollRect->offset().x, RowOffset(order)});
}

VersusElementCtrl* VersusHeroScroller::ElementOf(int heroId) const {
    for (auto& e : elements)
        if (e && e->heroId() == heroId) return e.get();
    return nullptr;
}
