#pragma once
// A hero's own sound bank: the clips of its charged skill, that skill's hits, its ultimate and
// the ultimate's hits, played by index. Silent while the fight clock does not run, when the scene
// has no battle sound controller, or while that controller's sound is off.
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
    virtual void StopSkill2Sound(int id);
    void PlayHitSkill2Sound(int id);
    void PlaySkill3Sound(int id);
    void PlayHitSkill3Sound(int id);
};
