#pragma once
// Where sound goes: the device through SDL2_mixer, or nowhere (headless runs, no device).
#include <memory>

#include "engine/audio/audio_clip.h"

namespace ae {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool device() const = 0;
    // Attaches the clip's sample data; false when it cannot be played.
    virtual bool Load(AudioClip& clip) = 0;
    virtual void Unload(AudioClip& clip) = 0;
    // Starts a voice; -1 when none is free.
    virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

// Plays nothing; every voice "starts".
class NullAudioBackend : public AudioBackend {
public:
    bool device() const override { return false; }
    bool Load(AudioClip&) override { return true; }
    void Unload(AudioClip&) override {}
    int Start(const AudioClip&, float, bool) override { return next_++; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}

private:
    int next_ = 0;
};

// Opens the audio device through SDL2_mixer; nullptr (with a log line) when it cannot.
std::unique_ptr<AudioBackend> OpenMixerBackend();

}  // namespace ae
