/*
 * Shows a long list with few row views. ReloadData asks the source for the row count and sizes,
 * turns them into running tops and sizes the content. Refresh then finds the rows in sight from
 * the offset, recycles the others and asks the source for those lacking a view. The source in turn
 * calls GetCellView, which hands back a spare made from the same template or instantiates one.
 * Scrolling and LateUpdate lead back to Refresh.
 */
#include "engine/ui/ui_recycling_scroll_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ae {

UIRecyclingScrollView::UIRecyclingScrollView(const UIRecyclingScrollView& o)
    : Cloneable<UIRecyclingScrollView, UIScrollView>(o) {
    lookAhead = o.lookAhead;
}

// source_ is a plain pointer that can't tell when its object is gone; sourceOwner_ can, so the
// source is reached through this check.
UIRecyclingDataSource* UIRecyclingScrollView::Source() const { return sourceOwner_ ? source_ : nullptr; }

void UIRecyclingScrollView::ClearDataSource() {
    source_ = nullptr;
    sourceOwner_.reset();
}

void UIRecyclingScrollView::ReloadData(float factor) {
    // The iterator moves on before Recycle erases the entry it pointed to; erasing from a map
    // leaves the other iterators valid.
    for (auto it = active_.begin(); it != active_.end();) Recycle((it++)->first);
    sizes_.clear();
    tops_.clear();
    if (UIRecyclingDataSource* src = Source()) {
        int n = std::max(0, src->GetNumberOfCells(*this));
        sizes_.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) sizes_.push_back(std::max(0.f, src->GetCellViewSize(*this, i)));
    }
    float total = 0;
    // Row sizes of 90, 50 and 90 give tops 0, 90 and 140 and a total of 230.
    for (float s : sizes_) {
        tops_.push_back(total);
        total += s;
    }
    if (content) {
        // Across the viewport's width, as tall as the rows, from the top.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0, 1};
        content->sizeDelta = {0, total};
        content->anchoredPosition = {0, content->anchoredPosition.y};
    } else {
        Log::Warn(Str("Recycling scroll view ", gameObject()->name, ": no content to hold its rows"));
    }
    StopMovement();
    SetOffset({0, std::clamp(factor, 0.f, 1.f) * MaxOffset().y});
    // Needed even when the offset stays the same: LateUpdate reacts only to a changed offset or
    // viewport, not to new data.
    Refresh();
}

GameObject* UIRecyclingScrollView::GetCellView(GameObject* cellTemplate) {
    if (!cellTemplate || !cellTemplate->IsAlive()) {
        Log::Error(Str("Recycling scroll view ", gameObject()->name, ": no row template"));
        return nullptr;
    }
    std::uint64_t key = cellTemplate->instanceId();
    for (auto it = spares_.begin(); it != spares_.end(); ++it) {
        if (it->templateId != key || !it->view) continue;
        GameObject* view = it->view.get();
        spares_.erase(it);
        view->SetActive(true);
        return view;
    }
    if (!content) return nullptr;
    GameObject* view = World::Current().Instantiate(cellTemplate, {0, 0}, 0, content->transform());
    if (!view) return nullptr;
    ++created_;
    // Remembered so that Recycle can file the view under its template and a later request gets a
    // row of the right kind.
    templateOf_[view->instanceId()] = key;
    view->SetActive(true);
    return view;
}

GameObject* UIRecyclingScrollView::CellViewAt(int row) const {
    auto it = active_.find(row);
    return it == active_.end() ? nullptr : it->second.get();
}

float UIRecyclingScrollView::RowTop(int row) const {
    if (row < 0 || row >= NumberOfCells()) return 0;
    return tops_[static_cast<std::size_t>(row)];
}

void UIRecyclingScrollView::Recycle(int row) {
    auto it = active_.find(row);
    if (it == active_.end()) return;
    if (GameObject* view = it->second.get()) {
        view->SetActive(false);
        spares_.push_back({view, templateOf_[view->instanceId()]});
    }
    active_.erase(it);
}

void UIRecyclingScrollView::Place(GameObject* view, int row) {
    if (content && view->transform()->parent() != content->transform())
        view->transform()->SetParent(content->transform(), false);
    UIRect* r = view->GetComponent<UIRect>();
    if (!r) r = view->AddComponent<UIRect>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    // Layout y runs up from the content's top edge, so a row whose top is at 90 is placed at -90.
    r->anchoredPosition = {0, -tops_[static_cast<std::size_t>(row)]};
    r->sizeDelta = {0, sizes_[static_cast<std::size_t>(row)]};
}

void UIRecyclingScrollView::Refresh() {
    // Filling rows calls out to the source, which may scroll the view and come back here through
    // OnScrolled; a nested pass would change active_ under the outer one.
    if (refreshing_) return;
    refreshing_ = true;
    float y = offset().y;
    Vec2 view = ViewportSize();
    laidOutAt_ = offset();
    laidOutView_ = view;
    int first = 0, last = -1;
    if (!tops_.empty()) {
        // With rows of 90, a viewport 100 high, offset 100 and no lookAhead, the edges are 100 and
        // 200. Row 1 (90 to 180) is the first in sight and row 2 (from 180) the last, as row 3
        // starts at 270.
        float top = y - lookAhead, bottom = y + view.y + lookAhead;
        // The first row whose bottom lies below the top edge, up to the last that starts above the bottom.
        first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.end(), top) - tops_.begin()) - 1;
        // The search gives -1 when the top edge lies above the first row, as lookAhead causes at
        // offset 0.
        first = std::max(first, 0);
        while (first < NumberOfCells() - 1 && tops_[first] + sizes_[first] <= top) ++first;
        last = first;
        while (last + 1 < NumberOfCells() && tops_[last + 1] < bottom) ++last;
    }
    // Recycling runs before the source is asked, so views leaving sight can serve the rows that
    // enter in the same pass. An entry whose view was destroyed is dropped too, so its row is
    // requested again.
    for (auto it = active_.begin(); it != active_.end();) {
        int row = (it++)->first;
        if (row < first || row > last || !CellViewAt(row)) Recycle(row);
    }
    UIRecyclingDataSource* src = Source();
    for (int row = first; src && row <= last; ++row) {
        if (active_.count(row)) continue;
        GameObject* v = src->GetCellView(*this, row);
        // A row without a view is left out of active_, so the next Refresh that has it in sight
        // asks for it again.
        if (!v) continue;
        Place(v, row);
        active_[row] = v;
        src = Source();  // the source may have gone while filling
    }
    refreshing_ = false;
}

void UIRecyclingScrollView::LateUpdate() {
    // Content placed by code, or a viewport that changed size.
    if (offset() != laidOutAt_ || ViewportSize() != laidOutView_) Refresh();
}

}  // namespace ae
