#include "battle/scene/gp_sound_ctrl.h"

#include "battle/scene/gp_v3.h"
#include "engine/core/random.h"

namespace {

void PlayEntry(std::vector<GPSound>& list, int id, float volume = 1) {
    if (id < 0 || id >= static_cast<int>(list.size())) return;
    list[static_cast<std::size_t>(id)].Play(volume);
}

}  // namespace

bool GPSoundCtrl::ReadyAndOn() const { return sound && GPV3::Instance && GPV3::Instance->isGameReady; }

void GPSoundCtrl::PlayAttackSound() {
    if (!ReadyAndOn()) return;
    PlayEntry(attackSounds, ae::Random::Range(0, 2));
}

void GPSoundCtrl::PlayComboSound(int id) {
    if (ReadyAndOn()) PlayEntry(comboSounds, id);
}

void GPSoundCtrl::PlayFlashSound() {
    if (!ReadyAndOn()) return;
    if (flashSound.audio)
        flashSound.audio->Replay();
    else
        flashSound.Play();
}

void GPSoundCtrl::PlayBlockSound() {
    if (sound) blockSound.Play();
}

void GPSoundCtrl::PlaySkill1Sound(int id) {
    if (ReadyAndOn()) PlayEntry(skill1Sounds, id);
}

void GPSoundCtrl::PlayHitSkill1Sound() {
    if (ReadyAndOn()) hitSkill1Sound.Play(0.8f);
}

void GPSoundCtrl::PlayStartBuffSound() {}
void GPSoundCtrl::PlayBuffSound(int) {}
void GPSoundCtrl::StopBuffSound(int) {}
void GPSoundCtrl::ClearBuffSound() {}

void GPSoundCtrl::PlayBeamLoopSound() {
    if (sound) beamLoopSound.Play(1, true);
}

void GPSoundCtrl::StopBeamLoopSound() {
    if (sound && beamLoopSound.audio) beamLoopSound.audio->Stop();
}
