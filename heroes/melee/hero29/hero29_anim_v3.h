#pragma once
// Hero 29's animation controller: skill 2 the base's; skill 3 buff once, the hidden effect and a
// fast launch 0.1 s before the buff time, the charge effect 0.3 s after.
#include "battle/fighter/anim_controller_v3.h"

class Hero29_AnimV3 : public ae::Cloneable<Hero29_AnimV3, AnimControllerV3> {
public:
    static constexpr float kLaunchSpeed = 1.75f;  // the ultimate's launch animation runs faster

    void Awake() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3_Hidden;
};
