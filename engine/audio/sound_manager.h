#pragma once
// The sound manager: plays clips once or looping, each play returning an id; a playing instance
// is looked up by its id to be replayed or stopped; music keeps playing across scene loads.
//
//   auto& sm = ae::SoundManager::Current();
//   int id = sm.PlayOnce(sm.Clip("hit_light"), 0.8f);
//   if (auto h = sm.FindById(id)) h->Stop();
//
// Sounds run in real time: they keep playing while the game's time scale is 0, and an instance
// ends once its clip's length has passed in unscaled time (loops never end by themselves). The
// same bookkeeping runs without a device, so headless runs see the same ids and instances.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/world.h"

namespace ae {

struct SoundCore;

class SoundInstance : public std::enable_shared_from_this<SoundInstance> {
public:
    int id() const { return id_; }
    bool isPlaying() const;
    bool loop() const { return loop_; }
    bool music() const { return music_; }
    bool apart() const { return apart_; }
    float volume() const { return volume_; }
    void SetVolume(float v);
    const AudioClipRef& clip() const { return clip_; }
    // Plays again from the start with the same id, also after it ended or was stopped.
    void Replay();
    void Stop();

private:
    friend struct SoundCore;
    friend class SoundManager;
    std::weak_ptr<SoundCore> core_;
    AudioClipRef clip_;
    int id_ = 0;
    int voice_ = -1;
    float volume_ = 1;
    bool loop_ = false;
    bool music_ = false;
    bool apart_ = false;
    bool playing_ = false;
    double endsAt_ = 0;
};
using SoundHandle = std::shared_ptr<SoundInstance>;

enum class AudioOutput { Null, Device };

class SoundManager : public WorldModule {
public:
    explicit SoundManager(World& w);
    ~SoundManager() override;
    static SoundManager& Current() { return World::Current().Module<SoundManager>(); }

    // Which output a new manager uses (the app asks for the device; tests and headless runs keep
    // the null output). AURA_AUDIO=off in the environment forces the null output. A device that
    // does not open is logged once and the null output is used.
    static void SetPreferredOutput(AudioOutput o);
    static AudioOutput PreferredOutput();
    bool usingDevice() const;
    // Puts another output in place: what plays is stopped and the clips are loaded again.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // A clip by name: sounds/<name>.wav in the generated assets, else in the assets folder.
    // Cached. A missing or unreadable clip is logged once with its path and gives nullptr.
    AudioClipRef Clip(const std::string& name);

    // Each returns the new instance's id, or 0 when nothing plays (no clip).
    int PlayOnce(const AudioClipRef& clip, float volume = 1);
    int PlayOnce(const std::string& clipName, float volume = 1) { return PlayOnce(Clip(clipName), volume); }
    int PlayLoop(const AudioClipRef& clip, float volume = 1);
    int PlayLoop(const std::string& clipName, float volume = 1) { return PlayLoop(Clip(clipName), volume); }
    // Once, as a sound apart (a source of its own): StopAllSounds leaves it and the sound volume
    // and mute do not apply; it ends with its clip or through its handle.
    int PlayApart(const AudioClipRef& clip, float volume = 1);
    int PlayApart(const std::string& clipName, float volume = 1) { return PlayApart(Clip(clipName), volume); }
    // Music: stops the music that plays, then plays this clip; it survives scene loads.
    int PlayMusic(const AudioClipRef& clip, float volume = 1, bool loop = true);
    int PlayMusic(const std::string& clipName, float volume = 1, bool loop = true) {
        return PlayMusic(Clip(clipName), volume, loop);
    }

    // The instance with this id while it plays, else nullptr.
    SoundHandle FindById(int id);
    void StopAllSounds();
    void StopAllMusic();

    // Category volumes multiply each instance's own volume; muted plays on silently.
    void SetSoundVolume(float v);
    float soundVolume() const;
    void SetSoundMuted(bool m);
    bool soundMuted() const;
    void SetMusicVolume(float v);
    float musicVolume() const;
    void SetMusicMuted(bool m);
    bool musicMuted() const;

    // Ids of the instances playing now, oldest first.
    std::vector<int> PlayingIds();
    // Forgets the cached clips (and the missing ones, which are then logged again).
    void ClearClips();

    // Ends the instances whose clip has run out; the world calls this at the end of each frame.
    void Reap();

private:
    World& world_;
    int system_ = 0;
    std::shared_ptr<SoundCore> core_;
};

}  // namespace ae
