/*
 * Builds or refills the chooser's grid, then selects one element silently, which hands that hero
 * to the screen.
 */
#include "menu/hero_screens/chooser/select_heroes_scroller.h"

#include "data/db.h"
#include "engine/core/log.h"

void SelectHeroesScroller::LoadData() {
    Db* db = Db::Instance();
    if (!db || !elementPrefab || !contentTrans) return;
    loadDataSuccess = true;
    const std::size_t unlocked = db->GetUnlockHeroes().size();
    // Unlocked heroes head the list, so their count limits the search: with 5 unlocked, a selected
    // hero at index 6 is passed over for the first element.
    SelectHeroElementCtrl* remembered = MakeElements(OfferedHeroes(*db), unlocked);
    if (elements.empty()) {
        ae::Log::Warn("SelectHeroesScroller: no heroes to show");
        return;
    }
    if (!remembered) remembered = elements.front().get();
    remembered->OnSelectedSilent();
    SetContentY(0);  // the first build starts at the top
}

void SelectHeroesScroller::ReloadData() {
    Db* db = Db::Instance();
    if (!db) return;
    std::optional<std::size_t> index = RefillElements(*db, "SelectHeroesScroller");
    if (!index) return;
    // Refilling may have put the hero in another element, so the index just found is used.
    elements[*index]->OnSelectedSilent();
    ScrollToElement(static_cast<int>(*index));
}

void SelectHeroesScroller::ScrollToElement(int order) { SetContentY(HeroGridRowY(order, kPerRow, kRowHeight)); }
