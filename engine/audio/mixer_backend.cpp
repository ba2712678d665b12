/*
 * Plays clips on a fixed set of SDL2_mixer channels, where a voice number is a channel number.
 * OpenMixerBackend starts SDL audio and the mixer, and the backend's destructor shuts both down
 * again. A clip has to be loaded before Start, which takes its chunk from native. busy_ marks the
 * channels handed out; a sound running out does not clear its mark, only Stop does.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"

namespace ae {
namespace {

constexpr int kVoices = 48;

class MixerBackend : public AudioBackend {
public:
    MixerBackend() : busy_(kVoices, false) {}
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool device() const override { return true; }
    bool Load(AudioClip& clip) override {
        Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
        if (!c) {
            Log::Warn(Str("Sound clip could not be decoded: ", clip.path, " (", Mix_GetError(), ")"));
            return false;
        }
        clip.native = c;
        return true;
    }
    void Unload(AudioClip& clip) override {
        if (!clip.native) return;
        auto* c = static_cast<Mix_Chunk*>(clip.native);
        // Halts the voices on this chunk before its memory goes. Their busy_ marks stay until
        // Stop.
        for (int v = 0; v < kVoices; ++v)
            if (Mix_GetChunk(v) == c) Mix_HaltChannel(v);
        Mix_FreeChunk(c);
        clip.native = nullptr;
    }
    int Start(const AudioClip& clip, float volume, bool loop) override {
        if (!clip.native) return -1;
        // The manager owns the voices: a voice is free once the manager has let it go.
        for (int v = 0; v < kVoices; ++v) {
            if (busy_[v]) continue;
            Mix_HaltChannel(v);
            // Set before playing, or the sound would open at the level the channel had last.
            Mix_Volume(v, ToMix(volume));
            if (Mix_PlayChannel(v, static_cast<Mix_Chunk*>(clip.native), loop ? -1 : 0) < 0) return -1;
            busy_[v] = true;
            return v;
        }
        return -1;
    }
    void Stop(int voice) override {
        if (voice < 0 || voice >= kVoices) return;
        Mix_HaltChannel(voice);
        busy_[voice] = false;
    }
    void SetVolume(int voice, float volume) override {
        if (voice >= 0 && voice < kVoices) Mix_Volume(voice, ToMix(volume));
    }

private:
    static int ToMix(float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        // Rounds to the nearest of the mixer's 128 steps: 0.8 gives 102.4 and so 102.
        return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
    }
    std::vector<bool> busy_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Warn(Str("No audio device (", SDL_GetError(), "); the game plays without sound"));
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
        Log::Warn(Str("No audio device (", Mix_GetError(), "); the game plays without sound"));
        // Undoes the successful SDL_InitSubSystem, since no backend will exist to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    return std::make_unique<MixerBackend>();
}

}  // namespace ae
