#pragma once
// Hero 14's animation controller: skill 2 lead-first with lead 0.1; skill 3 the base's.
#include "battle/fighter/anim_controller_v3.h"

class Hero14_AnimV3 : public ae::Cloneable<Hero14_AnimV3, AnimControllerV3> {
public:
    ae::Routine LaunchSkill2Coroutine() override;
};
