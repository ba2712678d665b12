#pragma once
// The parts of a hero screen's grid (the gallery's, the chooser's): the scroll view on the left of
// the screen with its grid layout, and the card of one element.
#include <string>

#include "engine/ui/ui.h"
#include "menu/hero_screens/widgets/hero_widgets.h"

namespace hero_grid_view {

// The scroll view "Grid" at the left of a hero screen: `perRow` cells to a row of `rowHeight`,
// `spacingX` apart and `paddingLeft` in from its left edge.
ae::UIScrollView* Grid(ae::GameObject* view, ae::Vec2 cell, int perRow, float rowHeight, float spacingX,
                       float paddingLeft);

// The card "Element<index>" under the grid's content, made an Element that a click selects.
template <class Element>
Element* Card(ae::GameObject* content, int index, ae::Vec2 cell) {
    ae::GameObject* card =
        hero_widgets::HeroCard(content, "Element" + std::to_string(index), ae::ui::Center(0, 0, cell.x, cell.y));
    auto* e = card->AddComponent<Element>();
    e->FindParts();
    ae::Ref<Element> ref = e;
    card->GetComponent<ae::UIButton>()->onClick.Subscribe([ref] {
        if (ref) ref->OnSelected();
    });
    return e;
}

}  // namespace hero_grid_view
