#include "battle/scene/gp_sound.h"

void GPSound::Play(float volume, bool loop) {
    if (audioClip.empty()) return;
    auto& sm = ae::SoundManager::Current();
    audioId = loop ? sm.PlayLoop(audioClip, volume) : sm.PlayOnce(audioClip, volume);
    audio = sm.FindById(audioId);
}
