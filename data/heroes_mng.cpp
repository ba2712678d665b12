/*
 * Hands out portraits by hero id; each lookup names a list and goes through Pick, which checks the
 * id and uses it as a position in that list.
 */
#include "data/heroes_mng.h"

#include "engine/core/log.h"

// The result refers into heroNewAvatars, so it must not outlive this object; op only names the
// caller in the log.
const HeroPortrait& HeroesMng::Pick(const std::vector<HeroPortrait>& set, int id, const char* op) const {
    if (id < 0 || id >= static_cast<int>(set.size())) {
        ae::Log::Error(ae::Str("HeroesMng.", op, ": no portrait for hero ", id));
        return heroNewAvatars.randomSprite;
    }
    return set[static_cast<std::size_t>(id)];
}

const HeroPortrait& HeroesMng::GetAvatar(int id) const { return Pick(heroNewAvatars.heroSprites, id, "GetAvatar"); }

const HeroPortrait& HeroesMng::GetHeroAvatar(int id) const {
    return Pick(heroNewAvatars.heroSprites, id, "GetHeroAvatar");
}

const HeroPortrait& HeroesMng::GetLockHeroAvatar(int id) const {
    return Pick(heroNewAvatars.hereLockSprites, id, "GetLockHeroAvatar");
}

const HeroPortrait& HeroesMng::GetGPAvatar(int id) const {
    return Pick(heroNewAvatars.heroBigSprites, id, "GetGPAvatar");
}
