#pragma once
// Hero 42's animation controller: skill 2 the charge effect at the body, buff, launch; skill 3 the
// base's.
#include "battle/fighter/anim_controller_v3.h"

class Hero42_AnimV3 : public ae::Cloneable<Hero42_AnimV3, AnimControllerV3> {
public:
    ae::Routine LaunchSkill2Coroutine() override;
};
