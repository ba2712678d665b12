#pragma once
// A Ki-gated on-screen button: dimmed while the player's fighter has less Ki than the threshold
// (in the normal gameplay mode only), enlarged while held, and a tap on it while dimmed shows the
// HUD's warning. It shows availability only; the player's controller applies the Ki rules.
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/input/virtual_controls.h"

class InputControllerV3;

class BtnEffectV3 : public ae::Behaviour {
public:
    static constexpr int kDimmedAlpha = 128;
    static constexpr float kPressedScale = 1.25f;

    bool btnStatus = true;
    // Ki needed; 0 or less: never dimmed, and Ki is not followed.
    float kiThreshold = 0;

    // Finds the button beside it and, with a threshold, follows the player's Ki.
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;

    void KiChange(float currentKi, float maxKi);
    void OnBtnDown();
    void OnBtnUp();
    virtual void OnBtnClick();
    bool IsActiveBtn() const { return btnStatus; }
    void SetBtnActive();
    void SetBtnDeactive();

    // The player's controller: the battle manager's, else the first player-driven one in the scene.
    static InputControllerV3* FindPlayerCtrl();

private:
    ae::Ref<ae::VirtualButton> button_;
    ae::Ref<InputControllerV3> kiSource_;
    ae::EventToken kiToken_ = 0;
};
