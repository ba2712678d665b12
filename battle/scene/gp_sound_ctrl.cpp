#include "battle/scene/gp_sound_ctrl.h"

#include "battle/scene/gp_v3.h"
#include "data/db.h"
#include "engine/core/random.h"

namespace {

// The game state, when the run has one (the battle scene started alone has none).
Db* ExistingDb() { return ae::FindObjectOfType<Db>(true); }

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

void GPSoundCtrl::PlaySound() {
    sound = true;
    if (Db* db = ExistingDb()) db->SetSound(true);
}

void GPSoundCtrl::StopSound() {
    ae::SoundManager::Current().StopAllSounds();
    sound = false;
    if (Db* db = ExistingDb()) db->SetSound(false);
}

void GPSoundCtrl::PlayMusic() {
    music = true;
    PlayGameplayMusic();
    if (Db* db = ExistingDb()) db->SetMusic(true);
}

void GPSoundCtrl::StopMusic() {
    ae::SoundManager::Current().StopAllMusic();
    music = false;
    if (Db* db = ExistingDb()) db->SetMusic(false);
}

void GPSoundCtrl::PlayGameplayMusic() {
    if (!music || gpMusic.audioClip.empty()) return;
    auto& sm = ae::SoundManager::Current();
    gpMusic.audioId = sm.PlayMusic(gpMusic.audioClip, 1, true);
    gpMusic.audio = sm.FindById(gpMusic.audioId);
}

void GPSoundCtrl::PlayReadySound() {
    if (sound) readySound.Play();
}

void GPSoundCtrl::PlayKOSound() {
    if (sound) koSound.Play();
}

void GPSoundCtrl::PlayWinSound() {
    if (sound) winSound.Play();
}

void GPSoundCtrl::PlayLossSound() {
    if (sound) lossSound.Play();
}

void GPSoundCtrl::PlayWarningSound() {
    if (sound) warningSound.Play(0.6f);
}

void GPSoundCtrl::PlayBeamLoopSound() {
    if (sound) beamLoopSound.Play(1, true);
}

void GPSoundCtrl::StopBeamLoopSound() {
    if (sound && beamLoopSound.audio) beamLoopSound.audio->Stop();
}
