#pragma once
// Chooses what the fighter shows: the named animation on track 0 of its skeleton, its own effects,
// the skeleton's flip and drawing order. Hero animation controllers derive from it and replace the
// charge sequences of skills 2 and 3.
#include <array>
#include <string>

#include "battle/fighter/hero_extras.h"
#include "engine/core/world.h"

class CoreControllerV3;
namespace ae {
class SkeletonAnimation;
class ParticleSystem;
class AfterImage;
}  // namespace ae

class AnimControllerV3 : public ae::Behaviour {
public:
    AnimControllerV3();

    static constexpr int kNormalOrder = 0;
    static constexpr int kHiddenOrder = -90;
    static constexpr int kPausedOrder = -99;
    // The lowest the drawn rig may reach: the drawn ground's top (y = 0), less the hair its
    // outlines reach under its feet at rest.
    static constexpr float kDrawFloor = -0.05f;

    // ---- virtual operations
    void Awake() override;  // builds the name tables
    void Start() override;  // finds the after-image and turns it off
    virtual void LaunchIdle();
    virtual void LaunchIdleOnGround();
    virtual void LaunchIdleDefense();
    virtual void LaunchBuffKi();
    virtual void EndBuffKi();
    virtual void LaunchMoveForward();
    virtual void LaunchMoveBack();
    virtual void LaunchDefense();
    virtual void EndDefense();
    virtual void LaunchHit(int id);
    virtual void EndHit();
    virtual void LaunchAttack(int id);
    virtual void LaunchSkill1();
    virtual void LaunchSkill2();
    virtual ae::Routine LaunchSkill2Coroutine();
    virtual void LaunchSkill3();
    virtual ae::Routine LaunchSkill3Coroutine();
    virtual void LaunchFlash(ae::Vec2 director);
    virtual void EndFlash();
    virtual void Pause();
    virtual void Play();

    // ---- other operations
    void LaunchBuffKiTransform();
    void LaunchTransform();
    void LaunchTransformedEff();
    void LaunchTransformed();
    void StopSkill2Effect();
    void EndSkill2();
    void StopSkill3();
    void LaunchWin();
    void LaunchFall();
    void LaunchDead();
    void DoFlip(bool faceRight);
    void Flip();
    void ShowMoveGroundEff();
    void HideMoveGroundEff();
    void PlayLandingEff();
    void HideBySorting();
    void ShowBySorting();
    void ChangeSortingOrder(int order);

    // Plays an animation on track 0 (nothing for an empty name).
    void PlayAnimation(const std::string& name, bool loop);

    // ---- fields (values of the hero asset)
    ae::Ref<CoreControllerV3> coreCtrl;
    ae::Ref<ae::SkeletonAnimation> skeletonAnimation;
    std::string attack1, attack2, attack3, attack4, attack5;
    std::string buff, transformer, dead, defense;
    std::string hit1, hit2, hit3, hit4;
    std::string idle, idleOnGround, moveBack, moveForward, fall;
    std::string skill11, skill12;
    std::string skill2Begin, skill2Launch, skill2Buff;
    std::string skill3Begin, skill3Launch, skill3Buff;
    std::string win;
    float skill2BeginTime = 0, skill2LaunchTime = 0, skill2BuffTime = 0;
    float skill3BeginTime = 0, skill3LaunchTime = 0, skill3BuffTime = 0;
    std::array<std::string, 5> attackAnims;
    std::array<std::string, 5> hitAnims;
    ae::Ref<ae::ParticleSystem> transformedEff;
    ae::Ref<ae::ParticleSystem> effBuffKi;
    ae::Ref<ae::GameObject> effFlash;
    ae::Ref<ae::ParticleSystem> effSkill1;
    ae::Ref<ae::ParticleSystem> effSkill2;
    ae::Ref<ae::ParticleSystem> effSkill3;
    ae::Ref<ae::GameObject> effShieldObj;
    // Anchors: where skill objects spawn and charge effects are placed.
    ae::Ref<ae::GameObject> skill1Trans, skill2Trans, skill3Trans;
    bool skill11Anim = false;
    ae::Ref<ae::ParticleSystem> dustMoveEff;
    ae::Ref<ae::ParticleSystem> dustLandingEff;
    // What the hero asset gives beyond these fields, for the hero classes (hero_extras.h).
    HeroExtras extras;

    ae::AfterImage* afterImage() const { return effGhost.get(); }

private:
    void MirrorAnchors(bool flipX);

    ae::Ref<ae::AfterImage> effGhost;
    ae::RoutineHandle skill2Tracker;
    ae::RoutineHandle skill3Tracker;
};
