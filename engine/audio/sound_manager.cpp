/*
 * Keeps the bookkeeping of what plays and passes the audible part to a backend. Clip turns a name
 * into loaded sample data, a play call wraps it in an instance with a new id, and Begin asks the
 * backend for a voice. Instances leave through End, on a stop or once the clock has passed their
 * end time, not on word from the device. SoundCore holds the shared state: the manager owns it and
 * instances point back to it weakly, so a handle kept after the manager is gone can no longer
 * play.
 */
#include "engine/audio/sound_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace ae {

namespace {
// Takes effect when a manager is constructed; a later change does not touch one that exists.
AudioOutput g_preferred = AudioOutput::Null;

float Clamp01f(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Clip names come from data files: letters, digits, '_', '-', '.' and '/' between names, never
// a way out of the sounds folder.
bool SafeClipName(const std::string& n) {
    if (n.empty() || n.size() > 200 || n.front() == '/') return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    // Dots are allowed, so parts are checked whole: a..b passes, a/../b does not.
    for (const auto& part : fs::path(n))
        if (part == ".." || part == ".") return false;
    return true;
}
}  // namespace

struct SoundCore {
    std::unique_ptr<AudioBackend> backend;
    std::function<double()> now;
    std::map<std::string, AudioClipRef> clips;  // nullptr: missing, logged
    std::map<int, SoundHandle> playing;         // by id, ids only grow
    int nextId = 1;
    float soundVolume = 1, musicVolume = 1;
    bool soundMuted = false, musicMuted = false;
    bool voicesLogged = false;

    // An own volume of 0.8 at a category volume of 0.5 plays at 0.4. A mute changes only this
    // result, so the stored volumes are intact after it.
    float Effective(const SoundInstance& s) const {
        if (s.apart_) return Clamp01f(s.volume_);
        if (s.music_) return musicMuted ? 0 : Clamp01f(s.volume_) * musicVolume;
        return soundMuted ? 0 : Clamp01f(s.volume_) * soundVolume;
    }
    // Goes by the clock, so an instance without a voice still runs its full length.
    bool Running(const SoundInstance& s) const { return s.playing_ && (s.loop_ || now() < s.endsAt_); }

    void Release(SoundInstance& s) {
        if (s.voice_ >= 0 && backend) backend->Stop(s.voice_);
        s.voice_ = -1;
    }
    // Also the path of Replay: the old voice is given back first, so one instance does not hold
    // two.
    void Begin(const SoundHandle& s) {
        Release(*s);
        s->playing_ = true;
        s->endsAt_ = now() + s->clip_->length;
        // May be -1 when no voice is free; the instance is still listed and ends on time, only
        // unheard.
        s->voice_ = backend->Start(*s->clip_, Effective(*s), s->loop_);
        if (s->voice_ < 0 && backend->device() && !voicesLogged) {
            voicesLogged = true;
            Log::Warn("Sound: every voice is busy; a sound was dropped");
        }
        playing[s->id_] = s;
    }
    void End(SoundInstance& s) {
        s.playing_ = false;
        Release(s);
        // Last, because the map may hold the final reference to s.
        playing.erase(s.id_);
    }
    void Refresh(bool music) {
        for (auto& [id, s] : playing)
            if (s->music_ == music && !s->apart_ && s->voice_ >= 0) backend->SetVolume(s->voice_, Effective(*s));
    }
    int Play(const AudioClipRef& clip, float volume, bool loop, bool music, bool apart = false) {
        if (!clip) return 0;
        auto s = std::make_shared<SoundInstance>();
        // Ids start at 1, which leaves 0 to mean that nothing plays.
        s->id_ = nextId++;
        s->clip_ = clip;
        s->volume_ = Clamp01f(volume);
        s->loop_ = loop;
        s->music_ = music;
        s->apart_ = apart;
        // A weak link: the core holds its playing instances, and a strong one back would keep both
        // alive.
        s->core_ = selfWeak;
        Begin(s);
        return s->id_;
    }
    void StopWhere(bool music) {
        // Collected first, because End erases from the map being walked.
        std::vector<SoundHandle> list;
        for (auto& [id, s] : playing)
            if (s->music_ == music && !s->apart_) list.push_back(s);
        for (auto& s : list) End(*s);
    }
    std::weak_ptr<SoundCore> selfWeak;

    // Voices stop before the clips they read are unloaded, and the backend goes last because both
    // steps call it.
    ~SoundCore() {
        for (auto& [id, s] : playing) {
            s->playing_ = false;
            Release(*s);
        }
        playing.clear();
        if (backend)
            for (auto& [n, c] : clips)
                if (c) backend->Unload(*c);
        clips.clear();
        backend.reset();
    }
};

// ---- instance

bool SoundInstance::isPlaying() const {
    auto c = core_.lock();
    return c && c->Running(*this);
}

void SoundInstance::SetVolume(float v) {
    volume_ = Clamp01f(v);
    auto c = core_.lock();
    // Without a voice the volume is only stored, and Begin applies it on a replay.
    if (c && voice_ >= 0) c->backend->SetVolume(voice_, c->Effective(*this));
}

void SoundInstance::Replay() {
    auto c = core_.lock();
    if (!c || !clip_) return;
    c->Begin(shared_from_this());
}

void SoundInstance::Stop() {
    auto c = core_.lock();
    if (!c) return;
    c->End(*this);
}

// ---- manager

void SoundManager::SetPreferredOutput(AudioOutput o) { g_preferred = o; }
AudioOutput SoundManager::PreferredOutput() { return g_preferred; }

SoundManager::SoundManager(World& w) : world_(w), core_(std::make_shared<SoundCore>()) {
    // Play copies this into its instances, so it has to be set before the first sound.
    core_->selfWeak = core_;
    core_->now = [this] { return world_.time.unscaledTime; };
    bool off = false;
    if (const char* e = std::getenv("AURA_AUDIO"); e && (std::strcmp(e, "off") == 0 || std::strcmp(e, "null") == 0))
        off = true;
    if (g_preferred == AudioOutput::Device && !off) core_->backend = OpenMixerBackend();
    // From here on the backend is not null, as SetBackend turns null away; the calls on it rely on
    // that.
    if (!core_->backend) core_->backend = std::make_unique<NullAudioBackend>();
    system_ = w.AddSystem(Phase::EndFrame, 100, [this] { Reap(); });
}

SoundManager::~SoundManager() {
    // Comes first, since the system's callback reaps through core_.
    world_.RemoveSystem(system_);
    core_.reset();
}

bool SoundManager::usingDevice() const { return core_->backend->device(); }

void SoundManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Done while the old backend is still here, because it has to free the sample data it loaded.
    // A clip reference taken earlier has lost that data, so fetch the clip by name again.
    ClearClips();
    core_->backend = std::move(backend);
    core_->voicesLogged = false;
}

AudioClipRef SoundManager::Clip(const std::string& name) {
    auto& clips = core_->clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    if (!SafeClipName(name)) {
        Log::Error(Str("Sound clip name refused: \"", name, "\""));
        // Failures are cached as nullptr too, so a bad name is logged once rather than at every
        // play.
        clips[name] = nullptr;
        return nullptr;
    }
    std::string file = name;
    // hit_light becomes hit_light.wav and hit.v2 becomes hit.v2.wav, while a name ending in .wav
    // stays. The cache key is the name as given.
    if (fs::path(file).extension() != ".wav") file += ".wav";
    std::string rel = "sounds/" + file;
    std::string generated = (fs::path(Assets::GeneratedRoot()) / rel).string();
    std::string source = Assets::FullPath(rel);
    std::error_code ec;
    std::string path = fs::exists(generated, ec) ? generated : source;
    if (!fs::exists(path, ec)) {
        if (generated == source)
            Log::Error(Str("Sound clip missing: ", source));
        else
            Log::Error(Str("Sound clip missing: ", generated, " (nor ", source, ")"));
        clips[name] = nullptr;
        return nullptr;
    }
    // Read only a regular file of a sound's size: a FIFO or a device would hang the reads.
    if (std::string why = Assets::Refusal(path, Assets::kMaxSoundBytes); !why.empty()) {
        Log::Error(Str("Sound clip refused: ", path, " (", why, ")"));
        clips[name] = nullptr;
        return nullptr;
    }
    auto info = ReadWavInfo(path);
    if (!info) {
        Log::Error(Str("Sound clip is not a playable WAV file: ", path));
        clips[name] = nullptr;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = path;
    clip->info = *info;
    clip->length = info->Seconds();
    if (!core_->backend->Load(*clip)) {
        clips[name] = nullptr;
        return nullptr;
    }
    clips[name] = clip;
    return clip;
}

int SoundManager::PlayOnce(const AudioClipRef& clip, float volume) { return core_->Play(clip, volume, false, false); }
int SoundManager::PlayLoop(const AudioClipRef& clip, float volume) { return core_->Play(clip, volume, true, false); }
int SoundManager::PlayApart(const AudioClipRef& clip, float volume) {
    return core_->Play(clip, volume, false, false, true);
}

int SoundManager::PlayMusic(const AudioClipRef& clip, float volume, bool loop) {
    // A null clip leaves the current music playing.
    if (!clip) return 0;
    core_->StopWhere(true);
    return core_->Play(clip, volume, loop, true);
}

SoundHandle SoundManager::FindById(int id) {
    auto it = core_->playing.find(id);
    if (it == core_->playing.end()) return nullptr;
    if (!core_->Running(*it->second)) {
        // Ended here without waiting for the end of the frame, so a caller does not get a finished
        // instance.
        core_->End(*it->second);
        return nullptr;
    }
    return it->second;
}

void SoundManager::StopAllSounds() { core_->StopWhere(false); }
void SoundManager::StopAllMusic() { core_->StopWhere(true); }

void SoundManager::SetSoundVolume(float v) {
    core_->soundVolume = Clamp01f(v);
    core_->Refresh(false);
}
float SoundManager::soundVolume() const { return core_->soundVolume; }
void SoundManager::SetSoundMuted(bool m) {
    // The voices keep running at volume 0, so unmuting picks a sound up partway through.
    core_->soundMuted = m;
    core_->Refresh(false);
}
bool SoundManager::soundMuted() const { return core_->soundMuted; }
void SoundManager::SetMusicVolume(float v) {
    core_->musicVolume = Clamp01f(v);
    core_->Refresh(true);
}
float SoundManager::musicVolume() const { return core_->musicVolume; }
void SoundManager::SetMusicMuted(bool m) {
    core_->musicMuted = m;
    core_->Refresh(true);
}
bool SoundManager::musicMuted() const { return core_->musicMuted; }

std::vector<int> SoundManager::PlayingIds() {
    // Drops finished instances first; the map is sorted by growing ids, which gives the oldest
    // first.
    Reap();
    std::vector<int> ids;
    for (auto& [id, s] : core_->playing) ids.push_back(id);
    return ids;
}

void SoundManager::ClearClips() {
    // Everything that plays, sounds apart too: their clips go.
    std::vector<SoundHandle> all;
    for (auto& [id, s] : core_->playing) all.push_back(s);
    for (auto& s : all) core_->End(*s);
    for (auto& [n, c] : core_->clips)
        if (c) core_->backend->Unload(*c);
    core_->clips.clear();
}

void SoundManager::Reap() {
    std::vector<SoundHandle> ended;
    for (auto& [id, s] : core_->playing)
        if (!core_->Running(*s)) ended.push_back(s);
    for (auto& s : ended) core_->End(*s);
}

}  // namespace ae
