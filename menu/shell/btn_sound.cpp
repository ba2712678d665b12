/*
 * Mirrors the saved sound setting in a switch and applies each toggle to both audio controllers.
 * Init sets the field and the look without touching the audio, while a toggle flips the field,
 * redraws, applies it and then saves it.
 */
#include "menu/shell/btn_sound.h"

#include "battle/scene/gp_sound_ctrl.h"
#include "data/db.h"
#include "engine/core/log.h"
#include "menu/shell/gm_sound_ctrl.h"

void BtnSound::Init() {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess()) return;
    ae::Log::Debug(ae::Str("btn sound init: ", db->sound ? "True" : "False"));
    sound = db->sound;
    sound ? ShowOn() : ShowOff();
}

void BtnSound::Togglesound() {
    if (sound) {
        sound = false;
        ShowOff();
        Stopsound();
    } else {
        sound = true;
        ShowOn();
        Playsound();
    }
    // Without a Db the toggle still takes effect, but is not saved.
    if (Db* db = ae::FindObjectOfType<Db>(true)) db->SetSound(sound);
}

void BtnSound::Stopsound() {
    if (GMSoundCtrl* s = GMSoundCtrl::Instance.get()) s->StopSound();
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) s->StopSound();
}

void BtnSound::Playsound() {
    if (GMSoundCtrl* s = GMSoundCtrl::Instance.get()) s->PlaySound();
    if (GPSoundCtrl* s = GPSoundCtrl::Instance.get()) s->PlaySound();
}
