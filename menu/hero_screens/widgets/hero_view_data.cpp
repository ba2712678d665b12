/*
 * The flag changes before the event fires, so listeners reading selected() see the new value.
 */
#include "menu/hero_screens/widgets/hero_view_data.h"

void HeroViewData::SetSelected(bool value) {
    if (value == selected_) return;
    selected_ = value;
    selectedChanged.Raise(value);
}
