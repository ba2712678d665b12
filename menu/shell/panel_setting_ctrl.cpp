/*
 * Writes the version text once, and has the sound and music buttons initialise again each time the
 * panel is enabled, since it can be closed and reopened. The click handlers pass straight to
 * QB_Interface and do nothing when there is none.
 */
#include "menu/shell/panel_setting_ctrl.h"

#include "engine/device/app_identity.h"
#include "menu/shell/btn_music.h"
#include "menu/shell/btn_sound.h"
#include "services/qb_interface.h"

void PanelSettingCtrl::Start() {
    if (versionTxt) versionTxt->text = "Version " + ae::AppIdentity::Version();
}

void PanelSettingCtrl::OnEnable() {
    if (btnSound) btnSound->Init();
    if (btnMusic) btnMusic->Init();
}

void PanelSettingCtrl::OnBtnVersionClick() {
    if (QB_Interface* hub = QB_Interface::Current()) hub->GotoDevMode();
}

void PanelSettingCtrl::OnBtnDevClick() {
    if (QB_Interface* hub = QB_Interface::Current()) hub->GotoDevMode2();
}

void PanelSettingCtrl::OnBtnActiveDevClick() {
    if (QB_Interface* hub = QB_Interface::Current()) hub->CheckDevMode();
}
