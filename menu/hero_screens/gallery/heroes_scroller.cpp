/*
 * Builds or refills the gallery's grid and marks one element as the shown one.
 */
#include "menu/hero_screens/gallery/heroes_scroller.h"

#include "data/db.h"
#include "engine/core/log.h"

void HeroesScroller::LoadData() {
    Db* db = Db::Instance();
    if (!db || !elementPrefab || !contentTrans) return;
    // A limit of 0 means no remembered element is looked for, as the first one is shown anyway.
    MakeElements(OfferedHeroes(*db), 0);
    if (elements.empty()) {
        ae::Log::Warn("HeroesScroller: no heroes to show");
        return;
    }
    elements.front()->OnSelectedSilent();
}

void HeroesScroller::ReloadData() {
    Db* db = Db::Instance();
    if (!db) return;
    std::optional<std::size_t> index = RefillElements(*db, "HeroesScroller");
    if (!index) return;
    // Only the frame and the screen's element reference change here; refreshing the preview and
    // unlock line is left to the caller.
    elements[*index]->ShowSelected();
    ScrollToElement(static_cast<int>(*index));
}

void HeroesScroller::ScrollToElement(int order) { SetContentY(HeroGridRowY(order, kPerRow, kRowHeight)); }
