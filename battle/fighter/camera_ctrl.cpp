/*
 * Fits the arena to the screen once at start, then serves close-ups, target swaps and shakes on
 * request. A close-up is a begin and end pair: the begin call puts the second rig on one fighter,
 * raises the second camera and starts a zoom routine, and the matching end call lowers the camera
 * and drops the fighter. Between ordinary close-ups the second rig follows this object's own
 * transform, which BeginCloseUp removes and EndFocusMe puts back. A missing rig or camera only
 * skips its own part.
 */
#include "battle/fighter/camera_ctrl.h"

#include <vector>

#include "battle/scene/gpui_ctrl.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/screen.h"

void CameraCtrl::Awake() { Instance = this; }

// ---- arena

float CameraCtrl::WallOffset(float aspect) {
    // A 20:9 screen (2.22) gets 1.5, an exact 2:1 screen 1.0 and 16:9 (1.78) 0.5.
    if (aspect > 2.1f) return 1.5f;
    if (aspect > 1.9f) return 1.0f;
    return 0.5f;
}

void CameraCtrl::Init() {
    // The casts keep the fraction: whole-number division would turn 1920 by 1080 into 1.
    float aspect = static_cast<float>(ae::Screen::width()) / static_cast<float>(ae::Screen::height());
    if (mainRig) {
        ae::NumericBounds& b = mainRig->bounds;
        // Half the height times the aspect, mirrored about x = 0: a height of 20 at aspect 2 gives
        // -20 to 20.
        b.right = aspect * (b.top - b.bottom) * 0.5f;
        b.left = -b.right;
    } else {
        ae::Log::Warn("CameraCtrl: no main rig; the arena bounds are left as they are");
    }
    // At aspect 2 this is 42.4 - 1.0 = 41.4, so the walls stand at -41.4 and 41.4; their heights
    // are kept.
    float x = aspect * kArenaWidth * 0.5f - WallOffset(aspect);
    if (borderLeftTrans) {
        ae::Transform* t = borderLeftTrans->transform();
        t->SetPosition({-x, t->position().y});
    }
    if (borderRightTrans) {
        ae::Transform* t = borderRightTrans->transform();
        t->SetPosition({x, t->position().y});
    }
}

// ---- close-ups

void CameraCtrl::Unfollow(ae::CameraRig* rig, const ae::Transform* trans) {
    if (!rig || !trans) return;
    for (const ae::CameraTarget& t : rig->targets()) {
        ae::GameObject* go = t.target.get();
        if (go && go->transform() == trans) {
            // The removal changes the list being walked, so the loop must end here.
            rig->RemoveCameraTarget(go->transform(), 0.f);
            return;
        }
    }
}

void CameraCtrl::BeginCloseUp(ae::Transform* trans) {
    if (secondRig) {
        Unfollow(secondRig.get(), transform());
        if (trans) secondRig->AddCameraTarget(trans, 1.f, 1.f, 0.f);
    }
    if (secondCamera) {
        secondCamera->orthographicSize = kFocusStartSize;
        secondCamera->depth = kOnTopDepth;
    }
}

void CameraCtrl::FocusMe(ae::Transform* trans) {
    BeginCloseUp(trans);
    StartCoroutine(ZoomCoroutine(kFocusStartSize, true));
}

void CameraCtrl::EndFocusMe(ae::Transform* trans) {
    if (windyEff) windyEff->gameObject()->SetActive(false);
    if (GPUICtrl::Instance) GPUICtrl::Instance->ShowBtns();
    if (secondCamera) {
        secondCamera->depth = kUnderDepth;
        secondCamera->orthographicSize = kFocusStartSize;
    }
    if (secondRig) {
        Unfollow(secondRig.get(), trans);
        secondRig->AddCameraTarget(transform(), 1.f, 1.f, 0.f);
    }
}

void CameraCtrl::FocusMeAtEndGame(ae::Transform* trans) {
    BeginCloseUp(trans);
    // Starts from the main camera's present size, so the picture does not jump in scale when the
    // second camera comes on top.
    float start = camera ? camera->orthographicSize : kFocusStartSize;
    StartCoroutine(ZoomCoroutine(start, false));
}

void CameraCtrl::EndFocusMeAtEndGame(ae::Transform* trans) {
    if (secondCamera) secondCamera->depth = kUnderDepth;
    Unfollow(secondRig.get(), trans);
}

ae::Routine CameraCtrl::ZoomCoroutine(float startSize, bool withEffects) {
    if (withEffects) {
        if (windyEff) windyEff->gameObject()->SetActive(true);
        if (GPUICtrl::Instance) GPUICtrl::Instance->HideBtns();
    }
    float elapsed = 0;
    while (elapsed < kZoomTime) {
        // Linear in time: from 10 to 5, the size is 7.5 after 0.375 s.
        if (secondCamera) secondCamera->orthographicSize = startSize + (focusSize - startSize) * elapsed / kZoomTime;
        co_await ae::NextFrame();
        elapsed += ae::Time::deltaTime();
    }
}

// ---- follow targets

void CameraCtrl::SwapTarget(ae::Transform* from, ae::Transform* to) {
    if (!from || !to || from == to) return;
    for (ae::CameraRig* rig : {mainRig.get(), secondRig.get()}) {
        if (!rig) continue;
        for (const ae::CameraTarget& t : rig->targets()) {
            ae::GameObject* go = t.target.get();
            if (!go || go->transform() != from) continue;
            // Copied before the removal, because t refers into the rig's list and its weights and
            // offset are still needed afterwards.
            ae::CameraTarget kept = t;
            rig->RemoveCameraTarget(go->transform(), 0.f);
            rig->AddCameraTarget(to, kept.horizontalInfluence, kept.verticalInfluence, 0.f, kept.offset);
            break;
        }
    }
}

// ---- shakes

void CameraCtrl::Shake(const std::string& preset) {
    if (!mainRig) return;
    if (auto* shake = mainRig->gameObject()->GetComponent<ae::CameraShake>()) shake->Shake(preset);
}

void CameraCtrl::CameraShakeHit() { Shake("AttackHit"); }
void CameraCtrl::CameraShakeSkillHit() { Shake("SkillHit"); }
void CameraCtrl::CameraShakeSkillLaunch(const std::string& shakeName) { Shake(shakeName); }
void CameraCtrl::CameraShakeTransform() { Shake("Transform"); }
void CameraCtrl::CameraShakeSkillBuff() { Shake("Skill3Buff"); }
