#pragma once
// The battle camera. The main camera's rig follows both fighters inside the arena's bounds and
// plays the shakes; the second camera lies under it and comes on top for the close-ups of one
// fighter (cinematic skills, transformations, the knock-out). At start the arena's side bounds
// and its two border walls are fitted to the screen's aspect ratio.
//
// Followed bodies are kept by the rigs as handles: a body destroyed while followed (a
// transformation into a separate form) simply drops out.
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_shake.h"
#include "engine/core/world.h"
#include "engine/fx/particles.h"

class CameraCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<CameraCtrl> Instance;

    static constexpr float kFocusStartSize = 10.f;  // the second camera's size between close-ups
    static constexpr float kZoomTime = 0.75f;
    static constexpr float kOnTopDepth = 10.f;
    static constexpr float kUnderDepth = -10.f;
    static constexpr float kArenaWidth = 42.4f;  // wall span per unit of aspect ratio

    // ---- scene values
    ae::Ref<ae::Camera> camera;        // the main camera
    ae::Ref<ae::Camera> secondCamera;  // the close-up camera
    ae::Ref<ae::CameraRig> mainRig;    // rig of the main camera; carries the shake component
    ae::Ref<ae::CameraRig> secondRig;  // rig of the second camera
    ae::Ref<ae::ParticleSystem> windyEff;  // speed lines shown during a close-up
    float focusSize = 5.f;             // size a close-up zooms to
    ae::Ref<ae::GameObject> borderLeftTrans, borderRightTrans;  // the arena's border walls

    void Awake() override;
    void Start() override { Init(); }

    // Fits the side bounds of the main rig and the walls to the screen.
    void Init();
    // Wall offset from the screen's edge for an aspect ratio (strict thresholds).
    static float WallOffset(float aspect);

    // ---- close-ups
    void FocusMe(ae::Transform* trans);
    void EndFocusMe(ae::Transform* trans);
    void FocusMeAtEndGame(ae::Transform* trans);
    void EndFocusMeAtEndGame(ae::Transform* trans);

    // ---- follow targets
    // A transformation replaces the body `from` by `to`: whichever rig follows `from` follows `to`
    // with the same weights. Call it before `from` is destroyed; `from` is only compared, never
    // read, so a stale one swaps nothing.
    void SwapTarget(ae::Transform* from, ae::Transform* to);

    // ---- shakes of the main rig
    void CameraShakeHit();                              // "AttackHit"
    void CameraShakeSkillHit();                         // "SkillHit"
    void CameraShakeSkillLaunch() {}                    // the start of an ultimate: no shake
    void CameraShakeSkillLaunch(const std::string& shakeName);
    void CameraShakeTransform();                        // "Transform"
    void CameraShakeSkillBuff();                        // "Skill3Buff"

private:
    // Sets the second rig on trans and the second camera on top at its start size.
    void BeginCloseUp(ae::Transform* trans);
    ae::Routine ZoomCoroutine(float startSize, bool withEffects);
    void Shake(const std::string& preset);
    // Drops a target from a rig by address, without reading it (it may be gone).
    static void Unfollow(ae::CameraRig* rig, const ae::Transform* trans);
};
