#pragma once
// One sound slot: the clip, the id the sound manager gave when it last started, and that instance.
#include <string>

#include "engine/audio/sound_manager.h"

struct GPSound {
    std::string audioClip;  // clip name (sounds/<name>.wav)
    int audioId = 0;
    ae::SoundHandle audio;  // the instance started last; empty until played

    // Plays the clip once (or looping) and keeps its id and instance.
    void Play(float volume = 1, bool loop = false);
};
