#include "battle/fighter/hero_sound_ctrl.h"

#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"

void HeroSoundCtrl::PlaySkill2Sound(int id) {
    if (!GPV3::Instance || !GPV3::Instance->gameLaunching) return;
    if (!GPSoundCtrl::Instance || !GPSoundCtrl::Instance->sound) return;
    if (id < 0 || id >= static_cast<int>(skill2Sounds.size())) return;
    skill2Sounds[static_cast<std::size_t>(id)].Play();
}
