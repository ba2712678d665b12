/*
 * Every play or stop request passes the same two checks: the fight clock and sound switch first,
 * then the index. Only then does the clip itself get the call, so a refused request ends silently.
 */
#include "battle/fighter/hero_sound_ctrl.h"

#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"

namespace {

GPSound* Entry(std::vector<GPSound>& list, int id) {
    // An id of 2 in a bank of two clips, or 0 in an empty bank, gives nullptr.
    if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(id)];
}

// The fight clock runs and the battle's sound is on.
bool MayPlay() {
    return GPV3::Instance && GPV3::Instance->gameLaunching && GPSoundCtrl::Instance && GPSoundCtrl::Instance->sound;
}

void PlayEntry(std::vector<GPSound>& list, int id) {
    if (!MayPlay()) return;
    if (GPSound* s = Entry(list, id)) s->Play();
}

}  // namespace

void HeroSoundCtrl::PlaySkill2Sound(int id) { PlayEntry(skill2Sounds, id); }

void HeroSoundCtrl::StopSkill2Sound(int id) {
    if (!MayPlay()) return;
    if (GPSound* s = Entry(skill2Sounds, id)) s->Stop();
}

void HeroSoundCtrl::PlayHitSkill2Sound(int id) { PlayEntry(hitSkill2Sounds, id); }

void HeroSoundCtrl::PlaySkill3Sound(int id) { PlayEntry(skill3Sounds, id); }

void HeroSoundCtrl::PlayHitSkill3Sound(int id) { PlayEntry(hitSkill3Sounds, id); }
