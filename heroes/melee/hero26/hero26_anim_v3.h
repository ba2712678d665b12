#pragma once
// Hero 26's animation controller: skill 2 lead-first with lead 0.2; skill 3 the charge effect at
// its anchor, buff, the hidden effect 0.15 s before the launch.
#include "battle/fighter/anim_controller_v3.h"

class Hero26_AnimV3 : public ae::Cloneable<Hero26_AnimV3, AnimControllerV3> {
public:
    void Awake() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3_Hidden;
};
