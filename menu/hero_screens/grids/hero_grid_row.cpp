/*
 * Finds a row's offset by whole-number division: order 9, with 4 to a row of 90, gives 180.
 */
#include "menu/hero_screens/grids/hero_grid_row.h"

float HeroGridRowY(int order, int perRow, float rowHeight) {
    return order < perRow ? 0.f : static_cast<float>(order / perRow) * rowHeight;
}
