#pragma once
// Hero 20's animation controller: skill 2 lead-first with lead 0.1; skill 3 late-effect (lead 0.15,
// charge effect 2.2 s after the launch) with the hidden effect placed by the facing.
#include "battle/fighter/anim_controller_v3.h"

class Hero20_AnimV3 : public ae::Cloneable<Hero20_AnimV3, AnimControllerV3> {
public:
    void Awake() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3_Hidden;
};
