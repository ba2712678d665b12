#pragma once
// The hero gallery's grid: a plain scroll view holding one element per offered hero, unlocked
// ones first, made at the first build and refilled afterwards. Three elements to a row of 125
// units.
#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"

class HeroElementCtrl;

class HeroesScroller : public ae::Behaviour {
public:
    static constexpr int kPerRow = 3;
    static constexpr float kRowHeight = 125;

    ae::Event<int> SelectedChange;
    std::function<HeroElementCtrl*(ae::GameObject* content, int index)> elementPrefab;
    std::vector<ae::Ref<HeroElementCtrl>> elements;
    int selectedId = 0;
    ae::Ref<ae::UIRect> contentTrans;
    ae::Ref<ae::UIScrollView> scrollView;

    // The first build; the first element (the first unlocked hero) is shown; no scrolling.
    void LoadData();
    // Refills the elements in the current order, frames the one of selectedId and scrolls to its row.
    void ReloadData();
    void ScrollToElement(int order);
    HeroElementCtrl* ElementOf(int heroId) const;

    void OnDestroy() override;

private:
    std::vector<ae::EventToken> tokens_;
};
