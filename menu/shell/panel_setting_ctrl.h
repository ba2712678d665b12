#pragma once
// The settings panel: the sound and music switches, the version label and the hidden developer
// mode's taps.
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class BtnMusic;
class BtnSound;

class PanelSettingCtrl : public ae::Behaviour {
public:
    ae::Ref<BtnSound> btnSound;
    ae::Ref<BtnMusic> btnMusic;
    ae::Ref<ae::UILabel> versionTxt;

    void Start() override;
    void OnEnable() override;
    void OnBtnVersionClick();
    void OnBtnDevClick();
    void OnBtnActiveDevClick();
};
