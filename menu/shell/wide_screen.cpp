/*
 * Sorts an aspect ratio into a band with strict comparisons: 2400 x 1080 gives 2.22, UltraWide,
 * while exactly 2.0 is still Wide.
 */
#include "menu/shell/wide_screen.h"

#include "engine/device/screen.h"

WideScreen ScreenBand(int width, int height) {
    if (height <= 0) return WideScreen::Normal;
    const double a = static_cast<double>(width) / static_cast<double>(height);
    if (a > 2.0) return WideScreen::UltraWide;
    if (a > 1.8) return WideScreen::Wide;
    return WideScreen::Normal;
}

WideScreen ScreenBand() { return ScreenBand(ae::Screen::width(), ae::Screen::height()); }
