#pragma once
// Hero 22's animation controller: skill 2 lead-first with lead 0.2; skill 3 the base's.
#include "battle/fighter/anim_controller_v3.h"

class Hero22_AnimV3 : public ae::Cloneable<Hero22_AnimV3, AnimControllerV3> {
public:
    ae::Routine LaunchSkill2Coroutine() override;
};
