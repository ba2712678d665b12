/*
 * Switches the parts of the battle HUD on and off when the fight code asks, mostly by activating
 * or deactivating the object behind a reference. A reference that is not set makes its request do
 * nothing, so a scene may leave parts out. Requests do not check each other: showing one panel
 * hides no other, and the caller keeps the order. The reward steps work inside the win panel and
 * do not open it, so ShowPanelWin has to come first.
 */
#include "battle/scene/gpui_ctrl.h"

#include "battle/scene/gp_sound_ctrl.h"
#include "data/db.h"
#include "engine/core/log.h"
#include "engine/fx/tween_set.h"
#include "services/qb_interface.h"

namespace {

void SetShown(const ae::Ref<ae::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// For a reference to a component: the whole object that carries it is switched, along with
// whatever else sits on it.
template <class T>
void SetShown(const ae::Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void GPUICtrl::Start() {
    QB_Interface* hub = QB_Interface::Current();
    // Without a hub the condition is false, so the buttons are hidden.
    SetShown(btnTestsObj, hub && hub->devMode);
}

void GPUICtrl::ShowBtns() {
    // Only the camera's depth changes; the control objects stay active.
    if (btnCamera) btnCamera->depth = kBtnsShownDepth;
}

void GPUICtrl::HideBtns() {
    if (btnCamera) btnCamera->depth = kBtnsHiddenDepth;
}

void GPUICtrl::ShowTopBar() { SetShown(topBarObj, true); }
void GPUICtrl::HideTopBar() { SetShown(topBarObj, false); }
void GPUICtrl::ShowBtnPause() { SetShown(btnPause, true); }
void GPUICtrl::HideBtnPause() { SetShown(btnPause, false); }
void GPUICtrl::ShowPanelPause() { SetShown(panelPause, true); }
void GPUICtrl::HidePanelPause() { SetShown(panelPause, false); }
void GPUICtrl::ShowPanelQuit() { SetShown(panelQuit, true); }
void GPUICtrl::HidePanelQuit() { SetShown(panelQuit, false); }
void GPUICtrl::ShowPanelSetting() { SetShown(panelSetting, true); }
void GPUICtrl::HidePanelSetting() { SetShown(panelSetting, false); }
void GPUICtrl::ShowPanelControl() { SetShown(panelControl, true); }
void GPUICtrl::HidePanelControl() { SetShown(panelControl, false); }
void GPUICtrl::ShowReadyPanel() { SetShown(readyPanelObj, true); }

void GPUICtrl::ShowKOPanel(bool isWin) {
    if (!koPanel) return;
    SetShown(koPanel, true);
    // Runs after the activation above, so the panel's object is already switched on.
    koPanel->PlayKO(isWin);
}

void GPUICtrl::ShowPanelVersusLoss() { SetShown(panelLoss, true); }
void GPUICtrl::HidePanelVersusLoss() { SetShown(panelLoss, false); }

void GPUICtrl::ShowPanelWin() {
    if (!panelWin) return;
    SetShown(panelWin, true);
    panelWin->ShowReward();
}

void GPUICtrl::HidePanelVersusWin() { SetShown(panelWin, false); }

void GPUICtrl::ShowPanelRewardAds() {
    if (panelWin) panelWin->ShowRewardAds();
}

void GPUICtrl::ShowPanelNavStory() {
    if (panelWin) panelWin->ShowNavStoryMode();
}

void GPUICtrl::ShowCollectEffect() {
    if (panelWin) SetShown(panelWin->effectMng, true);
}

void GPUICtrl::HideCollectEffect() {
    if (panelWin) SetShown(panelWin->effectMng, false);
}

void GPUICtrl::LaunchCollectCoinEffect() {
    if (panelWin && panelWin->effectMng) panelWin->effectMng->AddCoinsEffect();
}

void GPUICtrl::LaunchCollectEffect() {
    if (!panelWin || !panelWin->effectMng) return;
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->player()) {
        ae::Log::Warn("GPUICtrl.LaunchCollectEffect: no player record to count up to");
        return;
    }
    // The argument is the player's total, not the reward, so GPV3::ReceiveRoutine credits the
    // coins before it calls this.
    panelWin->effectMng->ChangeCoin(db->player()->coins);
}

void GPUICtrl::ShowPanelSetUpStopped() {
    SetShown(readyPanelObj, false);
    HideTopBar();
    HideBtnPause();
    HideBtns();
    SetShown(panelSetUpStopped, true);
}

void GPUICtrl::ShowLoadSceneView() { SetShown(loadScenePanelObj, true); }
void GPUICtrl::ShowLoadScene() { SetShown(loadSceneCtrl, true); }
void GPUICtrl::HideLoadScene() { SetShown(loadSceneCtrl, false); }

void GPUICtrl::ToggleLoadScene() {
    // The check is needed here because the argument dereferences the reference before SetShown can
    // test it.
    if (loadSceneCtrl) SetShown(loadSceneCtrl, !loadSceneCtrl->gameObject()->activeSelf());
}

void GPUICtrl::ShowBtnTest() { SetShown(btnTestsObj, true); }
void GPUICtrl::HideBtnTest() { SetShown(btnTestsObj, false); }

void GPUICtrl::ShowWarningText() {
    // The label keeps whatever visibility the stopped warning left it with.
    warningTracker_.Stop();
    // Without the stop, a warning at 0 s would still hide the label at 1 s and cut short one
    // raised at 0.6 s; now that one lasts until 1.6 s.
    warningTracker_ = StartCoroutine(WarningText());
}

ae::Routine GPUICtrl::WarningText() {
    ae::Log::Info("Show warning text");
    if (warningText) {
        warningText->gameObject()->SetActive(true);
        if (auto* tween = warningText->GetComponent<ae::TweenSet>()) tween->Restart();
    }
    if (GPSoundCtrl::Instance) GPSoundCtrl::Instance->PlayWarningSound();
    co_await ae::Wait(kWarningTime);
    // Tested again because the label may have been destroyed during the wait.
    if (warningText) warningText->gameObject()->SetActive(false);
}
