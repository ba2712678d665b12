#pragma once
// The animated banner of the ready and knock-out panels.
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/world.h"

class ReadyGraphichCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::SkeletonGraphic> skeletonGraphic;
    std::string playAnim;

    // Plays playAnim once on track 0.
    void Play();
};
