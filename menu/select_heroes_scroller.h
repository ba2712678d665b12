#pragma once
// The single-hero chooser's grid: a plain scroll view holding one element per offered hero,
// unlocked ones first, all made at the first build and refilled afterwards. Four elements to a
// row of 90 units.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"

class SelectHeroElementCtrl;

class SelectHeroesScroller : public ae::Behaviour {
public:
    static constexpr int kPerRow = 4;
    static constexpr float kRowHeight = 90;

    bool loadDataSuccess = false;
    ae::Event<int> SelectedChange;  // the selected hero id; every element listens
    // Makes one element under the content (the element template).
    std::function<SelectHeroElementCtrl*(ae::GameObject* content, int index)> elementPrefab;
    std::vector<ae::Ref<SelectHeroElementCtrl>> elements;
    int selectedId = 0;
    ae::Ref<ae::UIRect> contentTrans;
    ae::Ref<ae::UIScrollView> scrollView;

    // The first build: one element per offered hero; the element of the selected hero among the
    // unlocked ones (else the first) is selected, and the grid starts at its top.
    void LoadData();
    // Refills the elements in the current order and selects the element of selectedId.
    void ReloadData();
    // The content at the row of the element at an order.
    void ScrollToElement(int order);
    // The element that shows a hero, or nullptr.
    SelectHeroElementCtrl* ElementOf(int heroId) const;

    void OnDestroy() override;

private:
    void SetContentY(float y);
    std::vector<ae::EventToken> tokens_;
};
