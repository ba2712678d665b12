#pragma once
// What a portrait shows; the menu and the battle draw it from the hero's look.
#include "data/hero_look.h"

struct HeroPortrait {
    int heroId = -1;     // -1: the picture of a random hero
    HeroLook look;
    bool locked = false; // drawn in its locked (grey) look
    bool large = false;  // the battle's health-bar portrait

    bool IsRandom() const { return heroId < 0; }
};
