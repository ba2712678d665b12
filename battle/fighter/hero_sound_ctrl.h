#pragma once
// A hero's own sound bank. Only the members the fighters call are here so far.
#include <vector>

#include "battle/scene/gp_sound.h"
#include "engine/core/world.h"

class HeroSoundCtrl : public ae::Cloneable<HeroSoundCtrl> {
public:
    std::vector<GPSound> skill2Sounds;
    std::vector<GPSound> hitSkill2Sounds;
    std::vector<GPSound> skill3Sounds;
    std::vector<GPSound> hitSkill3Sounds;

    virtual void PlaySkill2Sound(int id);
};
