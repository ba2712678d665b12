#pragma once
// Hero 25's animation controller: skill 2 lead-first with lead 0.2; skill 3 buff, the charge effect
// in place 0.1 s in, launch.
#include "battle/fighter/anim_controller_v3.h"

class Hero25_AnimV3 : public ae::Cloneable<Hero25_AnimV3, AnimControllerV3> {
public:
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;
};
