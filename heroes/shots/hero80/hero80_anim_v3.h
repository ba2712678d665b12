#pragma once
// Hero 80's animation controller: skill 2 the base's; skill 3 as hero 20's.
#include "battle/fighter/anim_controller_v3.h"

class Hero80_AnimV3 : public ae::Cloneable<Hero80_AnimV3, AnimControllerV3> {
public:
    void Awake() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3_Hidden;
};
