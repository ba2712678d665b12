#pragma once
// Hero 37's animation controller: both skills buff with the charge effect at the anchor and the
// hidden effect 0.1 s before the launch.
#include "battle/fighter/anim_controller_v3.h"

class Hero37_AnimV3 : public ae::Cloneable<Hero37_AnimV3, AnimControllerV3> {
public:
    void Awake() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3_Hidden;
};
