#pragma once
// Hero 19's animation controller: skill 2 lead-first with lead 0.1; skill 3 late-effect (lead 0.1,
// charge effect 1.3 s after the launch).
#include "battle/fighter/anim_controller_v3.h"

class Hero19_AnimV3 : public ae::Cloneable<Hero19_AnimV3, AnimControllerV3> {
public:
    void Start() override;
    void Awake() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3_Hidden;
};
