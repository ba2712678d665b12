/*
 * Lays out the scroll view and cell grid that the hero screens share.
 */
#include "menu/hero_screens/grids/hero_grid_view.h"

namespace hero_grid_view {

ae::UIScrollView* Grid(ae::GameObject* view, ae::Vec2 cell, int perRow, float rowHeight, float spacingX,
                       float paddingLeft) {
    constexpr float kGridW = 560;
    ae::UIScrollView* scroll = ae::ui::ScrollView(view, "Grid", ae::ui::Center(-290, -50, kGridW, 540), {kGridW, 0}, true,
                                                  false, ae::Color::RGB(8, 10, 22, 160));
    ae::UIGridLayout* grid = ae::ui::Grid(scroll->content->gameObject(), cell, perRow, {spacingX, rowHeight - cell.y});
    // The gap is what the cell leaves of the row, so rows advance by exactly rowHeight, the step
    // HeroGridRowY counts in: a row of 125 and a cell of 117 leave 8.
    grid->paddingLeft = paddingLeft;
    grid->paddingTop = 6;
    return scroll;
}

}  // namespace hero_grid_view
