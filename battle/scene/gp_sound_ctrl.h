#pragma once
// The battle's sound controller. Only the members the fighters call are here so far.
#include <vector>

#include "battle/scene/gp_sound.h"
#include "engine/core/world.h"

class GPSoundCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<GPSoundCtrl> Instance;

    void Awake() override { Instance = this; }

    bool sound = true;
    bool music = true;
    GPSound gpMusic;
    std::vector<GPSound> attackSounds;
    std::vector<GPSound> comboSounds;
    GPSound flashSound;
    GPSound blockSound;
    std::vector<GPSound> skill1Sounds;
    GPSound hitSkill1Sound;
    GPSound readySound, koSound, winSound, lossSound, warningSound;
    GPSound beamLoopSound;  // loops while two beams clash

    void PlayAttackSound();
    void PlayComboSound(int id);
    void PlayFlashSound();
    void PlayBlockSound();
    void PlaySkill1Sound(int id);
    void PlayHitSkill1Sound();
    void PlayStartBuffSound();
    void PlayBuffSound(int id);
    void StopBuffSound(int id);
    void ClearBuffSound();
    void PlayBeamLoopSound();
    void StopBeamLoopSound();

    // The settings panel's switches; each change is stored in the game state.
    void PlaySound();
    void StopSound();
    void PlayMusic();
    void StopMusic();
    void PlayGameplayMusic();

    // The HUD's jingles (sound on).
    void PlayReadySound();
    void PlayKOSound();
    void PlayWinSound();
    void PlayLossSound();
    void PlayWarningSound();

private:
    bool ReadyAndOn() const;
};
