/*
 * Starts a clip through the sound manager and looks its instance up by the returned id, so Replay
 * and Stop act on the latest start. Looping takes precedence over apart, and an empty clip name
 * leaves the previous id and instance untouched.
 */
#include "battle/scene/gp_sound.h"

void GPSound::Play(float volume, bool loop) {
    if (audioClip.empty()) return;
    auto& sm = ae::SoundManager::Current();
    audioId = loop ? sm.PlayLoop(audioClip, volume) : apart ? sm.PlayApart(audioClip, volume) : sm.PlayOnce(audioClip, volume);
    audio = sm.FindById(audioId);
}

void GPSound::PlayMusic(float volume) {
    if (audioClip.empty()) return;
    auto& sm = ae::SoundManager::Current();
    audioId = sm.PlayMusic(audioClip, volume, true);
    audio = sm.FindById(audioId);
}

bool GPSound::Replay() {
    if (!audio) return false;
    audio->Replay();
    return true;
}

void GPSound::Stop() {
    if (audio) audio->Stop();
}
