#pragma once
// A vertical scroll view that shows rows from a data source and makes row views only for the
// rows in sight, reusing the views of rows that scroll out.
//
//   class HeroRows : public Behaviour, public UIRecyclingDataSource {
//       int GetNumberOfCells(UIRecyclingScrollView&) override { return rows; }
//       float GetCellViewSize(UIRecyclingScrollView&, int row) override { return 90; }
//       GameObject* GetCellView(UIRecyclingScrollView& s, int row) override {
//           GameObject* view = s.GetCellView(rowTemplate);  // reused, or a new copy
//           ... fill it for the row ...
//           return view;
//       }
//   };
//   scroller->SetDataSource(rows);  // rows: a component that implements the interface
//   scroller->ReloadData(0);        // 0 = top, 1 = bottom
//
// The content (pinned at the viewport's top-left, as for UIScrollView) is stretched across the
// viewport and as tall as every row together; row views are its children, placed by the scroll
// view (anchored to the content's top, full width, the row's height). A row view leaving sight
// is deactivated and kept for the next GetCellView with the same template.
#include <map>
#include <vector>

#include "engine/ui/ui_scroll_view.h"

namespace ae {

class UIRecyclingScrollView;

class UIRecyclingDataSource {
public:
    virtual ~UIRecyclingDataSource() = default;
    virtual int GetNumberOfCells(UIRecyclingScrollView& scroller) = 0;
    virtual float GetCellViewSize(UIRecyclingScrollView& scroller, int dataIndex) = 0;
    // The row view for a row: take one from scroller.GetCellView(template) and fill it.
    virtual GameObject* GetCellView(UIRecyclingScrollView& scroller, int dataIndex) = 0;
};

class UIRecyclingScrollView : public Cloneable<UIRecyclingScrollView, UIScrollView> {
public:
    UIRecyclingScrollView() = default;
    // A copy starts with no data source and no rows.
    UIRecyclingScrollView(const UIRecyclingScrollView& o);

    // Rows kept beyond each edge of the viewport, in layout pixels.
    float lookAhead = 0;

    // The source is a component of any object: the scroll view stops asking once it is gone.
    template <class T>
    void SetDataSource(T* source) {
        source_ = source;
        sourceOwner_ = source;
    }
    void ClearDataSource();
    // Asks the source again for its rows, recycles every row view, and scrolls to a position:
    // 0 at the top, 1 at the bottom.
    void ReloadData(float scrollPositionFactor = 0);
    // A recycled view of the template (activated), or a new copy of it under the content.
    GameObject* GetCellView(GameObject* cellTemplate);

    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    // The views in sight, by row.
    const std::map<int, Ref<GameObject>>& activeCellViews() const { return active_; }
    GameObject* CellViewAt(int dataIndex) const;
    // Top of a row from the top of the content, layout pixels.
    float RowTop(int dataIndex) const;
    // Views made so far (in sight and recycled).
    int CreatedCellViews() const { return created_; }

    void LateUpdate() override;
    void OnDestroy() override { ClearDataSource(); }

protected:
    void OnScrolled() override { Refresh(); }

private:
    UIRecyclingDataSource* Source() const;
    // Brings the rows in sight into view and recycles the others.
    void Refresh();
    void Recycle(int row);
    void Place(GameObject* view, int row);

    UIRecyclingDataSource* source_ = nullptr;
    Ref<Object> sourceOwner_;
    std::vector<float> sizes_, tops_;
    std::map<int, Ref<GameObject>> active_;
    struct Spare {
        Ref<GameObject> view;
        std::uint64_t templateId = 0;
    };
    std::vector<Spare> spares_;
    std::map<std::uint64_t, std::uint64_t> templateOf_;  // view id -> template id
    int created_ = 0;
    bool refreshing_ = false;
    Vec2 laidOutAt_{-1, -1};
    Vec2 laidOutView_{-1, -1};
};

}  // namespace ae
