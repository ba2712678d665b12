/*
 * Runs hero 80's ultimate on hero 20's static routines, passing this body in, so a change to those
 * routines changes this hero as well.
 */
#include "heroes/shots/hero80/hero80_core_v3.h"

#include "battle/fighter/anim_controller_v3.h"
#include "engine/fx/particles.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/shots/hero20/hero20_core_v3.h"

using Frame = HeroSkillFrame;


void Hero80_CoreV3::CompleteSkill(SkillV3* skill) { Frame::CompleteNow(activeSkills, skill); }

void Hero80_CoreV3::LaunchSkill3() { Frame::LaunchSkill3(*this, actionTracker, animTracker); }

ae::Routine Hero80_CoreV3::LaunchSkill3Coroutine() {
    // Looked up anew at each cast, before the flurry that is handed it.
    effHitSkill3_Attack = extras.Effect("effHitSkill3_Attack");
    return Hero20_CoreV3::EightHitUltimate(*this, effHitSkill3_Attack.get());
}

void Hero80_CoreV3::StartSkill3() {
    // The orb is put out at the skill-2 anchor; without an animation controller a null anchor is
    // passed.
    Frame::StandardSpawn(*this, Frame::Kind::Skill3, animCtrl ? animCtrl->skill2Trans.get() : nullptr);
}

void Hero80_CoreV3::OnSkill3CollisionTarget(SkillV3*) {
    StartCoroutine(OnSkill3CollisionTargetCoroutine());
    Frame::ShakeSkillHit();
}

ae::Routine Hero80_CoreV3::OnSkill3CollisionTargetCoroutine() {
    return Hero20_CoreV3::ImpactSeries(*this, Frame::Kind::Skill3, 0.5f, 24.f, 0.2f);
}
