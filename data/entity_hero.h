#pragma once
// A catalogue hero: display name, the four values the menu shows, list order and look.
#include <string>

#include "data/hero_look.h"

class EntityHero {
public:
    int id = 0;
    std::string name;
    int level = 0;
    float atk = 0;
    float hp = 0;
    float mp = 0;
    float critical = 0;  // percent
    int beginId = 0;
    float beginAtk = 0;
    float beginHp = 0;
    float beginMp = 0;
    float beginCritical = 0;
    int order = 0;  // place in hero lists, lower first
    HeroLook look;

    EntityHero() = default;
    EntityHero(int id, std::string name, float atk, float hp, float mp, float critical, int order)
        : id(id), name(std::move(name)), atk(atk), hp(hp), mp(mp), critical(critical), order(order) {}
};
