#pragma once
// Which band of wide screens the screen falls in, by its aspect a = width / height: the panels
// that fit themselves to wide screens scale by the band once when they start.
enum class WideScreen { Normal, Wide, UltraWide };  // a <= 1.8, 1.8 < a <= 2.0, a > 2.0

WideScreen ScreenBand();
WideScreen ScreenBand(int width, int height);
