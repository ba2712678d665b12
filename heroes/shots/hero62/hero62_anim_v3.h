#pragma once
// Hero 62's animation controller: both skills lead-first with lead 0.1; its skill-2 launch also
// plays effSkill2_Final.
#include "battle/fighter/anim_controller_v3.h"

class Hero62_AnimV3 : public ae::Cloneable<Hero62_AnimV3, AnimControllerV3> {
public:
    void Awake() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill2_Final;  // may be unset
};
