/*
 * Plays the configured banner animation on track 0, without looping.
 */
#include "battle/scene/ready_graphich_ctrl.h"

void ReadyGraphichCtrl::Play() {
    if (skeletonGraphic) skeletonGraphic->SetAnimation(0, playAnim, false);
}
