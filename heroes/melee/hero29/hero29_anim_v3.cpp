/*
 * Skill 3 is timed here around skill3BuffTime, with the launch animation set directly on the
 * skeleton because its speed has to be changed; the other animations use the base.
 */
#include "heroes/melee/hero29/hero29_anim_v3.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_anim_routines.h"

using R = HeroAnimRoutines;

void Hero29_AnimV3::Awake() {
    AnimControllerV3::Awake();
    effSkill3_Hidden = R::RequireEffect(*this, "Hero29_AnimV3", "effSkill3_Hidden");
}

ae::Routine Hero29_AnimV3::LaunchSkill3Coroutine() {
    PlayAnimation(skill3Buff, false);
    co_await ae::Wait(skill3BuffTime - 0.1f);
    R::PlayInPlace(effSkill3_Hidden.get());
    if (skeletonAnimation && !skill3Launch.empty()) {
        // The speed belongs to this one track entry, so later animations are not sped up.
        if (ae::TrackEntryPtr e = skeletonAnimation->SetAnimation(0, skill3Launch, false)) e->timeScale = kLaunchSpeed;
    }
    // Counted from the early launch: with a buff time of 1 s the launch starts at 0.9 s and the
    // effect at 1.2 s.
    co_await ae::Wait(0.3f);
    R::PlayAt(effSkill3.get(), skill3Trans.get());
}
