/*
 * Gates the battle's sounds behind the sound switch, and many of them also behind GPV3's ready
 * flag, then plays the matching slot. InitSound copies the switches from the game state; it runs
 * from Start when the save is already loaded, or through the hook set in Awake. The switch methods
 * write changes back. Charge loops keep a wanted flag apart from their playback, so a pause can
 * silence them and ResumePauseSound can bring them back.
 */
#include "battle/scene/gp_sound_ctrl.h"

#include "battle/scene/gp_v3.h"
#include "data/db.h"
#include "data/db_hooks.h"
#include "engine/core/random.h"

namespace {

// The game state when the run has one; the sound controller never creates it.
Db* ExistingDb() { return ae::FindObjectOfType<Db>(); }

// Gives null for an id outside the list, which makes PlayEntry silent: id 3 with three swings
// plays nothing.
GPSound* Entry(std::vector<GPSound>& list, int id) {
    if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(id)];
}

void PlayEntry(std::vector<GPSound>& list, int id, float volume = 1) {
    if (GPSound* s = Entry(list, id)) s->Play(volume);
}

bool FighterSlot(int id) { return id == 0 || id == 1; }

// Replays the kept instance, or starts the clip once and keeps it.
void ReplayOrPlay(GPSound& s) {
    if (!s.Replay()) s.Play();
}

}  // namespace

GPSoundCtrl::GPSoundCtrl() {
    music = true;
    firstLoad = true;
    sound = true;
    isBuffSounds = {false, false};
}

void GPSoundCtrl::Awake() {
    Instance = this;
    // The game state's start reaches the controller of the open battle scene.
    DbHooks::Get().initBattleSound = [] {
        // Instance is read when the hook runs, not captured, so the call reaches the current
        // controller or does nothing when there is none.
        if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) s->InitSound();
    };
}

void GPSoundCtrl::Start() {
    // A save that is still loading is left to the hook, since its switches cannot be read yet.
    Db* db = ExistingDb();
    if (db && db->loadDbSuccess()) InitSound();
}

bool GPSoundCtrl::ReadyAndOn() const { return sound && GPV3::Instance && GPV3::Instance->isGameReady; }

// ---------------------------------------------------------------- switches and music

void GPSoundCtrl::InitSound() {
    if (devMode) return;
    Db* db = ExistingDb();
    // Without a game state the controller's own switches stand.
    if (db) {
        sound = db->sound;
        music = db->music;
    }
    if (music)
        PlayGameplayMusic();
    else
        StopMusic();
    // StopSound stores the off state itself, so only the on state has to be written here.
    if (!sound)
        StopSound();
    else if (db)
        db->SetSound(true);
}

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
    // Set first, because PlayGameplayMusic checks this switch before it starts anything.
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
    if (music) gpMusic.PlayMusic(1);
}

void GPSoundCtrl::StopGameplayMusic() { gpMusic.Stop(); }

void GPSoundCtrl::StopCurrentMusic() { ae::SoundManager::Current().StopAllMusic(); }

void GPSoundCtrl::StopAllSound() { ae::SoundManager::Current().StopAllSounds(); }

void GPSoundCtrl::ResumePauseSound() {
    for (int id = 0; id < 2; ++id)
        if (isBuffSounds[static_cast<std::size_t>(id)]) ResumeBuffSound(id);
}

void GPSoundCtrl::ResumeBuffSound(int id) {
    if (sound && FighterSlot(id)) buffSounds[static_cast<std::size_t>(id)].Replay();
}

// ---------------------------------------------------------------- fight sounds

void GPSoundCtrl::PlayBtnSound() {
    if (ReadyAndOn()) btnSound.Play();
}

void GPSoundCtrl::PlayAttackSound() {
    if (ReadyAndOn()) PlayEntry(attackSounds, ae::Random::Range(0, 2));
}

void GPSoundCtrl::PlayAttackSound(int id) {
    if (ReadyAndOn()) PlayEntry(attackSounds, id);
}

void GPSoundCtrl::PlayComboSound(int id) {
    if (ReadyAndOn()) PlayEntry(comboSounds, id);
}

void GPSoundCtrl::PlayFlashSound() {
    if (ReadyAndOn()) ReplayOrPlay(flashSound);
}

void GPSoundCtrl::PlayStartBuffSound() {
    if (ReadyAndOn()) ReplayOrPlay(startBuffSound);
}

void GPSoundCtrl::PlayBuffSound(int id) {
    if (!GPV3::Instance || !GPV3::Instance->isGameReady || !FighterSlot(id)) return;
    const auto i = static_cast<std::size_t>(id);
    isBuffSounds[i] = true;
    if (!sound) return;
    // A kept loop restarts; only an empty slot starts a new looping instance, so repeated calls do
    // not stack loops.
    if (!buffSounds[i].Replay()) buffSounds[i].Play(1, true);
}

void GPSoundCtrl::StopBuffSound(int id) {
    if (!FighterSlot(id)) return;
    const auto i = static_cast<std::size_t>(id);
    isBuffSounds[i] = false;
    // StopSound silences the loops when it clears the switch, so this stop is needed only with
    // sound on.
    if (sound) buffSounds[i].Stop();
}

void GPSoundCtrl::ClearBuffSound() {
    isBuffSounds = {false, false};
    for (GPSound& s : buffSounds) {
        s.Stop();
        // Dropping the instance makes Replay fail, so the next PlayBuffSound starts a fresh loop.
        s.audio.reset();
    }
}

// The beam, block and jingle sounds check the switch alone, so they can play before the fight is
// ready, as the count-in's sound must.
void GPSoundCtrl::PlayBeamLoopSound() {
    if (sound) beamLoopSound.Play(1, true);
}

void GPSoundCtrl::StopBeamLoopSound() {
    if (sound) beamLoopSound.Stop();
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

// ---------------------------------------------------------------- jingles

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
