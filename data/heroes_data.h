#pragma once
// The hero catalogue: one row per hero id 0 to 80, built once on first use, never changed.
#include <string>
#include <vector>

#include "data/entity_hero.h"

class HeroesData {
public:
    static constexpr int kCount = 81;

    // _heroes: the rows in id order.
    static const std::vector<EntityHero>& Heroes();
    // The shared row of the id; nullptr (logged) for an id outside the catalogue.
    static const EntityHero* GetHeroData(int id);
    // The display name; empty (logged) for an unknown id.
    static std::string GetHeroName(int heroId);
    // The list order; 0 (logged) for an unknown id.
    static int GetHeroOrder(int heroId);
    static int GetHeroesLenght();
};
