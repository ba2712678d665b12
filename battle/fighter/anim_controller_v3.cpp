/*
 * Turns fighter actions into skeleton animations, particle effects and drawing order. Named
 * animations pass through PlayAnimation, while skills 2 and 3 run as coroutines that play a charge
 * pose, wait, then play the launch pose. Their handles are kept so that a skill can be stopped
 * midway. Awake must run after the animation names are filled in, because it copies them into the
 * tables that hits and attacks index.
 */
#include "battle/fighter/anim_controller_v3.h"

#include <cmath>

#include "battle/fighter/core_controller_v3.h"
#include "engine/anim/after_image.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/fx/particles.h"

// Makes the first basic shot use skill11, overriding the false default in the header.
AnimControllerV3::AnimControllerV3() { skill11Anim = true; }

void AnimControllerV3::Awake() {
    attackAnims = {attack1, attack2, attack3, attack4, attack5};
    // Ids 0 and 2 share hit1, so four names cover five hit types.
    hitAnims = {hit1, hit2, hit1, hit3, hit4};
}

void AnimControllerV3::Start() {
    effGhost = GetComponent<ae::AfterImage>();
    if (effGhost) effGhost->SetEnabled(false);
    // A pose or a crossfade that swings a foot under the ground is drawn standing on it.
    if (skeletonAnimation) skeletonAnimation->drawFloor = kDrawFloor;
}

void AnimControllerV3::PlayAnimation(const std::string& name, bool loop) {
    // An empty name leaves the current animation running, so a hero may lack an animation.
    if (name.empty() || !skeletonAnimation) return;
    skeletonAnimation->SetAnimation(0, name, loop);
}

void AnimControllerV3::LaunchIdle() { PlayAnimation(idle, true); }
void AnimControllerV3::LaunchIdleOnGround() { PlayAnimation(idleOnGround, true); }
void AnimControllerV3::LaunchIdleDefense() { PlayAnimation(idleOnGround, true); }

void AnimControllerV3::LaunchBuffKi() {
    PlayAnimation(buff, true);
    if (effBuffKi) effBuffKi->Play();
}

void AnimControllerV3::EndBuffKi() {
    if (effBuffKi) effBuffKi->Stop();
}

void AnimControllerV3::LaunchBuffKiTransform() { PlayAnimation(buff, true); }
void AnimControllerV3::LaunchTransform() { PlayAnimation(transformer, true); }

void AnimControllerV3::LaunchTransformedEff() {
    if (transformedEff) transformedEff->Play();
}

void AnimControllerV3::LaunchTransformed() { LaunchTransformedEff(); }
void AnimControllerV3::LaunchMoveForward() { PlayAnimation(moveForward, true); }
void AnimControllerV3::LaunchMoveBack() { PlayAnimation(moveBack, true); }
void AnimControllerV3::LaunchDefense() { PlayAnimation(defense, true); }
void AnimControllerV3::EndDefense() {}

void AnimControllerV3::LaunchHit(int id) {
    // The range check guards the table index. Ids outside it are ignored, except 666, which shows
    // the idle pose without the after-image.
    if (id >= 0 && id <= 4) {
        PlayAnimation(hitAnims[static_cast<std::size_t>(id)], true);
        if (effGhost) effGhost->SetEnabled(true);
    } else if (id == 666) {
        PlayAnimation(idle, true);
    }
}

void AnimControllerV3::EndHit() {
    // LaunchHit leaves the after-image on; it stays until this call.
    if (effGhost) effGhost->SetEnabled(false);
}

void AnimControllerV3::LaunchAttack(int id) {
    if (id < 0 || id > 4) return;
    PlayAnimation(attackAnims[static_cast<std::size_t>(id)], false);
}

void AnimControllerV3::LaunchSkill1() {
    // The flag flips with each shot, so successive shots alternate between the two animations,
    // across bursts too.
    if (skill11Anim) {
        PlayAnimation(skill11, false);
        skill11Anim = false;
    } else {
        PlayAnimation(skill12, false);
        skill11Anim = true;
    }
}

void AnimControllerV3::LaunchSkill2() { skill2Tracker = StartCoroutine(LaunchSkill2Coroutine()); }

ae::Routine AnimControllerV3::LaunchSkill2Coroutine() {
    co_await ae::Wait(0.2f);
    if (effSkill2) {
        // Placed when the charge begins; the effect is not moved again here if the anchor moves
        // later.
        if (skill2Trans) effSkill2->SetPosition(skill2Trans->transform()->position());
        effSkill2->Play();
    }
    PlayAnimation(skill2Buff, true);
    // The first 0.2 seconds count toward the total: a skill2BuffTime of 1.0 waits 0.8 more, so the
    // launch comes 1.0 after the start.
    co_await ae::Wait(skill2BuffTime - 0.2f);
    PlayAnimation(skill2Launch, false);
}

// Stops only the sequence; a playing charge effect needs StopSkill2Effect as well. StopSkill3 does
// both for its skill.
void AnimControllerV3::EndSkill2() { StopCoroutine(skill2Tracker); }

void AnimControllerV3::StopSkill2Effect() {
    if (effSkill2) effSkill2->Stop();
}

void AnimControllerV3::LaunchSkill3() { skill3Tracker = StartCoroutine(LaunchSkill3Coroutine()); }

ae::Routine AnimControllerV3::LaunchSkill3Coroutine() {
    if (effSkill3) {
        if (skill3Trans) effSkill3->SetPosition(skill3Trans->transform()->position());
        effSkill3->Play();
    }
    PlayAnimation(skill3Buff, true);
    // Nothing is waited before the charge pose, so the whole time is spent here.
    co_await ae::Wait(skill3BuffTime);
    PlayAnimation(skill3Launch, false);
}

void AnimControllerV3::StopSkill3() {
    if (effSkill3) effSkill3->Stop();
    StopCoroutine(skill3Tracker);
}

void AnimControllerV3::LaunchFlash(ae::Vec2 director) {
    PlayAnimation(moveForward, false);
    ae::GameObject* eff = effFlash.get();
    if (!eff) return;
    ae::Transform* t = eff->transform();
    float angle = std::fmod(t->localRotation, 360.f);
    // fmod keeps the sign of its argument, so -180 becomes 180 before the comparison.
    if (angle < 0) angle += 360.f;
    bool pointsRight = (director.x >= 0 && angle < 100) || (director.x < 0 && angle > 100);
    // Turned half round only when the effect disagrees with the dash: at angle 0 a leftward dash
    // sets 180, and a second leftward dash leaves it there. A zero x counts as rightward.
    if (!pointsRight) t->localRotation = std::fmod(t->localRotation + 180.f, 360.f);
    if (auto* ps = eff->GetComponentInChildren<ae::ParticleSystem>(true)) ps->Play();
    eff->SetActive(true);
}

void AnimControllerV3::EndFlash() {
    if (effFlash) effFlash->SetActive(false);
}

void AnimControllerV3::LaunchWin() { PlayAnimation(win, true); }
void AnimControllerV3::LaunchFall() { PlayAnimation(fall, true); }
void AnimControllerV3::LaunchDead() { PlayAnimation(dead, false); }

void AnimControllerV3::DoFlip(bool flipX) {
    if (!skeletonAnimation) return;
    // Sets the side outright, unlike Flip, which toggles it; both then move the anchors to match.
    skeletonAnimation->flipX = flipX;
    MirrorAnchors(flipX);
}

void AnimControllerV3::Flip() {
    if (!skeletonAnimation) return;
    skeletonAnimation->flipX = !skeletonAnimation->flipX;
    MirrorAnchors(skeletonAnimation->flipX);
}

void AnimControllerV3::MirrorAnchors(bool flipX) {
    // Anchors sit in front of the fighter: mirrored with the skeleton.
    auto mirror = [flipX](ae::GameObject* a) {
        if (!a) return;
        // The absolute value makes repeated calls harmless: 1.5 becomes -1.5 when flipped and
        // stays -1.5 if flipped again. It also means that an anchor set behind the fighter would
        // be moved to the front.
        float x = std::fabs(a->transform()->localPosition.x);
        a->transform()->localPosition.x = flipX ? -x : x;
    };
    for (auto* a : {skill1Trans.get(), skill2Trans.get(), skill3Trans.get()}) mirror(a);
    for (auto& [name, a] : extras.anchors) mirror(a.get());
}

void AnimControllerV3::ShowMoveGroundEff() {
    if (dustMoveEff) dustMoveEff->gameObject()->SetActive(true);
}

void AnimControllerV3::HideMoveGroundEff() {
    if (dustMoveEff) dustMoveEff->gameObject()->SetActive(false);
}

void AnimControllerV3::PlayLandingEff() {
    if (dustLandingEff) dustLandingEff->Play();
}

void AnimControllerV3::Pause() {
    if (skeletonAnimation) skeletonAnimation->timeScale = 0;
    ChangeSortingOrder(kPausedOrder);
}

void AnimControllerV3::Play() {
    if (skeletonAnimation) skeletonAnimation->timeScale = 1;
    // Returns to the normal order whatever it was before the pause, so a fighter hidden by
    // HideBySorting is shown again.
    ChangeSortingOrder(kNormalOrder);
}

// Changes only the drawing order, so the animation keeps running while hidden.
void AnimControllerV3::HideBySorting() { ChangeSortingOrder(kHiddenOrder); }
void AnimControllerV3::ShowBySorting() { ChangeSortingOrder(kNormalOrder); }

void AnimControllerV3::ChangeSortingOrder(int order) {
    if (skeletonAnimation) skeletonAnimation->sortingOrder = order;
}
