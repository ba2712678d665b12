/*
 * Keeps the switch's look, the running audio and the saved music setting in step. Init only copies
 * the saved value into the field and the look; a toggle changes all three and stores the result
 * last.
 */
#include "menu/shell/btn_music.h"

#include "battle/scene/gp_sound_ctrl.h"
#include "data/db.h"
#include "menu/shell/gm_sound_ctrl.h"

void BtnMusic::Init() {
    Db* db = ae::FindObjectOfType<Db>(true);
    // Before Db has loaded, the field and look stay as they are.
    if (!db || !db->loadDbSuccess()) return;
    music = db->music;
    music ? ShowOn() : ShowOff();
}

void BtnMusic::ToggleMusic() {
    if (music) {
        music = false;
        ShowOff();
        StopMusic();
    } else {
        music = true;
        ShowOn();
        PlayMusic();
    }
    if (Db* db = ae::FindObjectOfType<Db>(true)) db->SetMusic(music);
}

void BtnMusic::StopMusic() {
    if (GMSoundCtrl* s = GMSoundCtrl::Instance.get()) s->StopMusic();
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) s->StopMusic();
}

void BtnMusic::PlayMusic() {
    if (GMSoundCtrl* s = GMSoundCtrl::Instance.get()) s->PlayMusic();
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) s->PlayMusic();
}
