/*
 * Holds the menu's sound and music switches, loads them from Db and writes the player's changes
 * back when a Db exists. Start and the hook set in Awake both lead to LoadFromDb, and firstLoad
 * lets just the first of them through, whichever order the menu and Db become ready in.
 */
#include "menu/shell/gm_sound_ctrl.h"

#include "data/db.h"
#include "data/db_hooks.h"

namespace {
Db* ExistingDb() { return ae::FindObjectOfType<Db>(true); }
}  // namespace

void GMSoundCtrl::Awake() {
    Instance = this;
    sound = music = true;
    DbHooks::Get().initMenuSound = [] {
        if (GMSoundCtrl* s = GMSoundCtrl::Instance.get()) s->InitSound();
    };
}

void GMSoundCtrl::OnDestroy() {
    // A duplicate that is destroyed while another instance is registered must leave that
    // instance's hook alone.
    if (!Instance || Instance.get() == this) DbHooks::Get().initMenuSound = nullptr;
}

void GMSoundCtrl::Start() {
    Db* db = ExistingDb();
    if (db && db->loadDbSuccess() && firstLoad) {
        firstLoad = false;
        LoadFromDb();
    }
}

void GMSoundCtrl::InitSound() {
    if (!firstLoad) return;
    firstLoad = false;
    LoadFromDb();
}

void GMSoundCtrl::LoadFromDb() {
    if (Db* db = ExistingDb()) {
        sound = db->sound;
        music = db->music;
    }
    // Music that already has its audio is left running, not started again.
    if (music && !gmMusic.audio) PlayGameMenuMusic();
}

void GMSoundCtrl::PlayGameMenuMusic() {
    if (music) gmMusic.PlayMusic(1);
}

void GMSoundCtrl::StopGamemenuMusic() { gmMusic.Stop(); }

void GMSoundCtrl::StopCurrentMusic() { ae::SoundManager::Current().StopAllMusic(); }

void GMSoundCtrl::StopSound() {
    ae::SoundManager::Current().StopAllSounds();
    sound = false;
    if (Db* db = ExistingDb()) db->SetSound(false);
}

void GMSoundCtrl::PlaySound() {
    sound = true;
    if (Db* db = ExistingDb()) db->SetSound(true);
}

void GMSoundCtrl::StopMusic() {
    ae::SoundManager::Current().StopAllMusic();
    music = false;
    if (Db* db = ExistingDb()) db->SetMusic(false);
}

void GMSoundCtrl::PlayMusic() {
    // Set first, because PlayGameMenuMusic does nothing while music is false.
    music = true;
    PlayGameMenuMusic();
    if (Db* db = ExistingDb()) db->SetMusic(true);
}

void GMSoundCtrl::PlayBtnSound() {
    if (sound) btnSound.Play(1);
}
