#pragma once
// Hero 10's animation controller: both skills lead-first: lead 0.2 for skill 2, 0.1 for skill 3.
#include "battle/fighter/anim_controller_v3.h"

class Hero10_AnimV3 : public ae::Cloneable<Hero10_AnimV3, AnimControllerV3> {
public:
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;
};
