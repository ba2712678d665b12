#pragma once
// The menu's audio: the menu music, the button click, and the sound and music switches kept in
// step with Db.
#include "battle/scene/gp_sound.h"
#include "engine/core/world.h"

class GMSoundCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<GMSoundCtrl> Instance;

    bool firstLoad = true;  // the switches have not been read from Db yet
    bool sound = true;
    bool music = true;
    GPSound gmMusic{"music_menu"};
    GPSound btnSound{"click"};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Db's call once it has loaded; reads the switches on the first call only.
    void InitSound();
    void LoadFromDb();
    void PlayGameMenuMusic();
    void StopGamemenuMusic();
    void StopCurrentMusic();
    void StopSound();
    void PlaySound();
    void StopMusic();
    void PlayMusic();
    void PlayBtnSound();
};
