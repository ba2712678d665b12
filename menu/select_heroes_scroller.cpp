/*
 * Builds the hero grid once, then refills the same elements by position, so the nth element shows
 * the nth offered hero. Both paths end in OnSelectedSilent on one element, which keeps
 * SelectedChange for taps.
 */
#include "menu/select_heroes_scroller.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/select_hero_element_ctrl.h"

void SelectHeroesScroller::LoadData() {
    Db* db = Db::Instance();
    if (!db || !elementPrefab || !contentTrans) return;
    loadDataSuccess = true;
    elements.clear();
    // Unlocked heroes lead the list, so an index below this count means an unlocked hero.
    const std::size_t unlocked = db->GetUnlockHeroes().size();
    auto list = OfferedHeroes(*db);
    SelectHeroElementCtrl* remembered = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        SelectHeroElementCtrl* e = elementPrefab(contentTrans->gameObject(), static_cast<int>(i));
        if (!e) continue;
        e->scroller = this;
        e->LoadData(list[i]);
        // The subscription holds a Ref and tests it, so a raise skips an element that has gone.
        ae::Ref<SelectHeroElementCtrl> ref = e;
        tokens_.push_back(SelectedChange.Subscribe([ref](int id) {
            if (ref) ref->OnSelectedChange(id);
        }));
        elements.push_back(e);
        if (!remembered && i < unlocked && list[i]->id == selectedId) remembered = e;
    }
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
    auto list = OfferedHeroes(*db);
    if (list.size() != elements.size())
        ae::Log::Warn(ae::Str("SelectHeroesScroller: ", list.size(), " heroes for ", elements.size(), " elements"));
    std::size_t n = std::min(list.size(), elements.size());
    // Stays 0 when no hero matches selectedId, so the first element gets selected.
    std::size_t index = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (elements[i]) elements[i]->LoadData(list[i]);
        if (list[i]->id == selectedId) index = i;
    }
    if (n == 0 || !elements[index]) return;
    elements[index]->OnSelectedSilent();
    ScrollToElement(static_cast<int>(index));
}

void SelectHeroesScroller::ScrollToElement(int order) {
    // The integer division gives the row: order 9 is in row 2, so y is 180; orders 0 to 3 give 0.
    SetContentY(order < kPerRow ? 0.f : static_cast<float>(order / kPerRow) * kRowHeight);
}

void SelectHeroesScroller::SetContentY(float y) {
    // The scroll view keeps its horizontal offset; without one the content is moved directly.
    if (scrollView)
        scrollView->SetOffset({scrollView->offset().x, y});
    else if (contentTrans)
        contentTrans->anchoredPosition.y = y;
}

SelectHeroElementCtrl* SelectHeroesScroller::ElementOf(int heroId) const {
    for (const auto& e : elements)
        if (e && e->heroId() == heroId) return e.get();
    return nullptr;
}

void SelectHeroesScroller::OnDestroy() {
    for (ae::EventToken t : tokens_) SelectedChange.Unsubscribe(t);
    tokens_.clear();
}
