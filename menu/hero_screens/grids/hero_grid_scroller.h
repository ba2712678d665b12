#pragma once
// What the hero grids (the gallery's, the chooser's) share: one element per offered hero, unlocked
// ones first, made at the first build and refilled afterwards; every element listens to
// SelectedChange. Derived is the grid itself (what an element knows as its scroller).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/db.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"
#include "menu/hero_screens/grids/hero_element_view.h"
#include "menu/hero_screens/grids/hero_grid_row.h"

template <class Derived, class Element>
class HeroGridScroller : public ae::Behaviour {
public:
    ae::Event<int> SelectedChange;  // the selected hero id; every element listens
    // Makes one element under the content (the element template).
    std::function<Element*(ae::GameObject* content, int index)> elementPrefab;
    std::vector<ae::Ref<Element>> elements;
    int selectedId = 0;
    ae::Ref<ae::UIRect> contentTrans;
    ae::Ref<ae::UIScrollView> scrollView;

    // The element that shows a hero, or nullptr.
    Element* ElementOf(int heroId) const {
        for (const auto& e : elements)
            if (e && e->heroId() == heroId) return e.get();
        return nullptr;
    }

    void OnDestroy() override {
        for (ae::EventToken t : tokens_) SelectedChange.Unsubscribe(t);
        tokens_.clear();
    }

protected:
    // Makes the elements of `list` afresh. Returns the element of selectedId among the first
    // `rememberWithin` heroes of the list, or nullptr.
    Element* MakeElements(const std::vector<std::shared_ptr<EntityUnlock>>& list, std::size_t rememberWithin) {
        elements.clear();
        Element* remembered = nullptr;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Element* e = elementPrefab(contentTrans->gameObject(), static_cast<int>(i));
            if (!e) continue;
            e->scroller = static_cast<Derived*>(this);
            e->LoadData(list[i]);
            ae::Ref<Element> ref = e;
            tokens_.push_back(SelectedChange.Subscribe([ref](int id) {
                if (ref) ref->OnSelectedChange(id);
            }));
            elements.push_back(e);
            if (!remembered && i < rememberWithin && list[i]->id == selectedId) remembered = e;
        }
        return remembered;
    }

    // Refills the elements in the current order; the order of the element of selectedId (else
    // the first), or nothing when there is no element to show. `name` heads the log line.
    std::optional<std::size_t> RefillElements(Db& db, const char* name) {
        auto list = OfferedHeroes(db);
        if (list.size() != elements.size())
            ae::Log::Warn(ae::Str(name, ": ", list.size(), " heroes for ", elements.size(), " elements"));
        std::size_t n = std::min(list.size(), elements.size());
        std::size_t index = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (elements[i]) elements[i]->LoadData(list[i]);
            if (list[i]->id == selectedId) index = i;
        }
        if (n == 0 || !elements[index]) return std::nullopt;
        return index;
    }

    // The content at a height: by the scroll view if there is one, else the content itself.
    void SetContentY(float y) {
        if (scrollView)
            scrollView->SetOffset({scrollView->offset().x, y});
        else if (contentTrans)
            contentTrans->anchoredPosition.y = y;
    }

private:
    std::vector<ae::EventToken> tokens_;
};
