#pragma once
// The battle's sound controller: the sound and music switches while the battle scene is open
// (stored in the game state), the battle music, and every shared battle sound.
//
// Most plays need the fight to be ready (GPV3::isGameReady) and the sound switch on; a failed
// guard does nothing. Every play keeps the id and instance it started in its slot.
//
// Ki-charge loops have one slot per fighter (0 the player's, 1 the computer's). Their flags
// follow the charges even with sound off; a pause stops every sound but keeps the flags, and the
// resume plays again exactly the flagged loops, while sound is on.
//
// The clips below are the scene's defaults; the scene may set others.
#include <array>
#include <vector>

#include "battle/scene/gp_sound.h"
#include "engine/core/world.h"

class GPSoundCtrl : public ae::Behaviour {
public:
    GPSoundCtrl();

    bool devMode = false;  // scene setting: InitSound does nothing
    inline static ae::Ref<GPSoundCtrl> Instance;
    bool firstLoad = true;
    bool sound = true;
    bool music = true;
    std::array<bool, 2> isBuffSounds{false, false};  // Ki-charge loop wanted, per fighter

    GPSound gpMusic{"music_battle"};
    GPSound btnSound{"click"};
    // Swings: the random choice takes entry 0 or 1; hero routines also ask for entry 2.
    std::vector<GPSound> attackSounds{GPSound("swing_1"), GPSound("swing_2"), GPSound("swing_3")};
    // Landed hits by combo step 0 to 4.
    std::vector<GPSound> comboSounds{GPSound("hit_light"), GPSound("hit_light2"), GPSound("hit_medium"),
                                     GPSound("hit_heavy"), GPSound("hit_finisher")};
    GPSound hitHeroSound{"hit_heavy"};
    std::vector<GPSound> hitSounds{GPSound("hit_light"), GPSound("hit_medium"), GPSound("hit_heavy")};
    GPSound flashSound{"dash"};
    GPSound startBuffSound{"ki_charge_start"};
    std::array<GPSound, 2> buffSounds{GPSound("ki_charge_loop"), GPSound("ki_charge_loop")};
    GPSound blockSound{"hit_block"};
    std::vector<GPSound> skill1Sounds{GPSound("projectile_fire")};
    GPSound hitSkill1Sound{"hit_skill"};
    GPSound beamLoopSound{"beam_clash"};  // loops while two beams clash
    GPSound readySound{"ready"};
    GPSound koSound{"knockout"};
    GPSound winSound{"victory"};
    GPSound lossSound{"defeat"};
    GPSound warningSound{"warning"};

    void Awake() override;
    void Start() override;

    // Takes the switches from the game state and starts or stops the music and sounds to match.
    void InitSound();

    // The settings panel's switches; each change is stored in the game state.
    void PlaySound();
    void StopSound();
    void PlayMusic();
    void StopMusic();

    void PlayGameplayMusic();
    void StopGameplayMusic();
    // Stops all music (before another scene loads); the switches stay.
    void StopCurrentMusic();
    // Stops all sounds (pause, result panels); the switches and the charge flags stay.
    void StopAllSound();
    // After a pause: the Ki-charge loops still wanted play again.
    void ResumePauseSound();
    void ResumeBuffSound(int id);

    void PlayBtnSound();
    void PlayAttackSound();
    void PlayAttackSound(int id);
    void PlayComboSound(int id);
    void PlayFlashSound();
    void PlayStartBuffSound();
    void PlayBuffSound(int id);
    void StopBuffSound(int id);
    void ClearBuffSound();
    void PlayBeamLoopSound();
    void StopBeamLoopSound();
    void PlayBlockSound();
    void PlaySkill1Sound(int id);
    void PlayHitSkill1Sound();

    void PlayReadySound();
    void PlayKOSound();
    void PlayWinSound();
    void PlayLossSound();
    void PlayWarningSound();

private:
    bool ReadyAndOn() const;
};
