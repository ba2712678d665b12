#pragma once
// Hero 30's animation controller: as hero 25's; it also carries the two anchors and the effect its
// body places its ultimate with.
#include "battle/fighter/anim_controller_v3.h"

class Hero30_AnimV3 : public ae::Cloneable<Hero30_AnimV3, AnimControllerV3> {
public:
    void Awake() override;
    ae::Routine LaunchSkill2Coroutine() override;
    ae::Routine LaunchSkill3Coroutine() override;

    ae::Ref<ae::ParticleSystem> effSkill3Final;  // may be unset
    // Read by the body: its ultimate starts between these two points.
    ae::Ref<ae::GameObject> skill3FinalTrans1, skill3FinalTrans2;
};
