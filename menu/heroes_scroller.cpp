/*
 * Fills a scrolling list with one element per offered hero and keeps the selection visible.
 * LoadData creates the elements and subscribes them to SelectedChange; ReloadData refreshes those
 * same elements by position, so LoadData has to come first.
 */
#include "menu/heroes_scroller.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "menu/hero_element_ctrl.h"

void HeroesScroller::LoadData() {
    Db* db = Db::Instance();
    if (!db || !elementPrefab || !contentTrans) return;
    elements.clear();
    auto list = OfferedHeroes(*db);
    for (std::size_t i = 0; i < list.size(); ++i) {
        HeroElementCtrl* e = elementPrefab(contentTrans->gameObject(), static_cast<int>(i));
        if (!e) continue;
        e->scroller = this;
        e->LoadData(list[i]);
        // The subscription may outlive the element, so it holds a Ref and tests it.
        ae::Ref<HeroElementCtrl> ref = e;
        tokens_.push_back(SelectedChange.Subscribe([ref](int id) {
            if (ref) ref->OnSelectedChange(id);
        }));
        elements.push_back(e);
    }
    if (elements.empty()) {
        ae::Log::Warn("HeroesScroller: no heroes to show");
        return;
    }
    // The first hero is the initial selection.
    elements.front()->OnSelectedSilent();
}

void HeroesScroller::ReloadData() {
    Db* db = Db::Instance();
    if (!db) return;
    auto list = OfferedHeroes(*db);
    if (list.size() != elements.size())
        ae::Log::Warn(ae::Str("HeroesScroller: ", list.size(), " heroes for ", elements.size(), " elements"));
    std::size_t n = std::min(list.size(), elements.size());
    // Stays 0 if selectedId is no longer offered, so the first element is shown as selected.
    std::size_t index = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (elements[i]) elements[i]->LoadData(list[i]);
        if (list[i]->id == selectedId) index = i;
    }
    if (n == 0 || !elements[index]) return;
    elements[index]->ShowSelected();
    ScrollToElement(static_cast<int>(index));
}

void HeroesScroller::ScrollToElement(int order) {
    // Integer division gives the row: with five per row, order 12 is in row 2 and y is two row
    // heights.
    float y = order < kPerRow ? 0.f : static_cast<float>(order / kPerRow) * kRowHeight;
    if (scrollView)
        scrollView->SetOffset({scrollView->offset().x, y});
    else if (contentTrans)
        contentTrans->anchoredPosition.y = y;
}

HeroElementCtrl* HeroesScroller::ElementOf(int heroId) const {
    for (const auto& e : elements)
        if (e && e->heroId() == heroId) return e.get();
    return nullptr;
}

void HeroesScroller::OnDestroy() {
    // Ends the subscriptions so that SelectedChange keeps no handlers from this scroller.
    for (ae::EventToken t : tokens_) SelectedChange.Unsubscribe(t);
    tokens_.clear();
}
