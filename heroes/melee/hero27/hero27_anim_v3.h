#pragma once
// Hero 27's animation controller: skill 2 buff with the charge effect at the body, launch; skill 3
// lead-first with lead 0.1.
#include "battle/fighter/anim_controller_v3.h"

class Hero27_AnimV3 : public ae::Cloneable<Hero27_AnimV3, AnimControllerV3> {
public:
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;
};
