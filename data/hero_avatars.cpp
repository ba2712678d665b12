/*
 * Builds the portrait set from the hero catalogue, adding a normal, a large and a locked entry per
 * hero in catalogue order, so that a hero's id is also its position in each list.
 */
#include "data/hero_avatars.h"

#include "data/heroes_data.h"

HeroAvatars HeroAvatars::FromCatalogue() {
    HeroAvatars set;
    set.randomSprite.heroId = -1;
    set.randomSprite.look = {HeroLook::Hex(0x8A8F99), HeroLook::Hex(0x3C4048), HeroLook::Hex(0x23262B),
                             HeroLook::Hex(0xF2F2F2), HeroSilhouette::Hooded};
    for (const EntityHero& h : HeroesData::Heroes()) {
        HeroPortrait p{h.id, h.look, false, false};
        set.heroSprites.push_back(p);
        set.heroBigSprites.push_back({h.id, h.look, false, true});
        set.hereLockSprites.push_back({h.id, h.look, true, false});
    }
    return set;
}
