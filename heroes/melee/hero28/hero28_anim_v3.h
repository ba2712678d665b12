#pragma once
// Hero 28's animation controller: skill 2 buff with the charge effect in place and the hidden
// effect 0.1 s before the launch; skill 3 the base's steps.
#include "battle/fighter/anim_controller_v3.h"

class Hero28_AnimV3 : public ae::Cloneable<Hero28_AnimV3, AnimControllerV3> {
public:
    void Awake() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3_Hidden;
};
