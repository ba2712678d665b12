#pragma once
// One sound slot: the clip, the id the sound manager gave when it last started, and that instance.
#include <string>

#include "engine/audio/sound_manager.h"

struct GPSound {
    std::string audioClip;  // clip name (sounds/<name>.wav); empty: the slot is silent
    bool apart = false;  // played apart: a pause's stop of every sound leaves it (see PlayApart)
    int audioId = 0;
    ae::SoundHandle audio;  // the instance started last; empty until played

    GPSound() = default;
    explicit GPSound(std::string clip) : audioClip(std::move(clip)) {}

    // Plays the clip once (or looping) and keeps its id and instance.
    void Play(float volume = 1, bool loop = false);
    // Plays the clip as music: looping, kept across scene loads, in place of the music playing.
    void PlayMusic(float volume = 1);
    // Plays the kept instance again from the start; false when there is none.
    bool Replay();
    // Stops the kept instance, which stays kept.
    void Stop();
};
