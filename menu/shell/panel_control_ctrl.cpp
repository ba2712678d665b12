/*
 * Shrinks the panel to 0.9 when the screen is at least twice as wide as high: 2400 by 1080 gives
 * 2.22 and is scaled, 1920 by 1080 gives 1.78 and is not.
 */
#include "menu/shell/panel_control_ctrl.h"

#include "engine/device/screen.h"

float PanelControlCtrl::FitScale(float width, float height) {
    // The height test comes first, so a height of 0 gives scale 1 and no division.
    return height > 0 && width / height >= kWideAspect ? kWideScale : 1.f;
}

void PanelControlCtrl::Start() {
    const float s = FitScale(static_cast<float>(ae::Screen::width()), static_cast<float>(ae::Screen::height()));
    if (s != 1.f) transform()->localScale = {s, s};
}
