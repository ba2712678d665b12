#pragma once
// The portrait set: normal, large and locked portraits by hero id, and the random-hero picture.
#include <vector>

#include "data/hero_portrait.h"

struct HeroAvatars {
    HeroPortrait randomSprite;
    std::vector<HeroPortrait> heroSprites;      // by hero id
    std::vector<HeroPortrait> heroBigSprites;   // by hero id
    std::vector<HeroPortrait> hereLockSprites;  // by hero id

    // The set drawn from the catalogue's looks.
    static HeroAvatars FromCatalogue();
};
