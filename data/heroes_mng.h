#pragma once
// Hero portraits by hero id, for every screen that shows a hero.
#include "data/hero_avatars.h"
#include "data/singleton_ultimate.h"

class HeroesMng : public SingletonUltimate<HeroesMng> {
public:
    HeroAvatars heroNewAvatars = HeroAvatars::FromCatalogue();

    // Each returns the shared portrait; an unknown id gets the random picture (logged).
    const HeroPortrait& GetAvatar(int id) const;
    const HeroPortrait& GetHeroAvatar(int id) const;
    const HeroPortrait& GetLockHeroAvatar(int id) const;
    const HeroPortrait& GetGPAvatar(int id) const;
    const HeroPortrait& GetRandomAvatar() const { return heroNewAvatars.randomSprite; }

private:
    const HeroPortrait& Pick(const std::vector<HeroPortrait>& set, int id, const char* op) const;
};
