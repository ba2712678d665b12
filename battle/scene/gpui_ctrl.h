#pragma once
// The battle HUD switchboard: the on-screen controls' camera, the top bar with both fighters'
// bars, the pause button, the panels (ready, knock-out, pause and its sub-panels, loss, win,
// loading), the developer test buttons and the warning text, shown and hidden on request.
#include "battle/scene/panel_ko_ctrl.h"
#include "battle/scene/panel_load_scene_ctrl.h"
#include "battle/scene/panel_versus_win_ctrl.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class GPUICtrl : public ae::Behaviour {
public:
    static constexpr float kBtnsShownDepth = 10;
    static constexpr float kBtnsHiddenDepth = -100;
    static constexpr float kWarningTime = 1.f;

    inline static ae::Ref<GPUICtrl> Instance;

    ae::Ref<ae::Camera> btnCamera;
    ae::Ref<ae::GameObject> btnsObj;
    ae::Ref<ae::GameObject> readyPanelObj;
    ae::Ref<PanelKOCtrl> koPanel;
    ae::Ref<ae::GameObject> loadScenePanelObj;
    ae::Ref<ae::GameObject> btnPause;
    ae::Ref<ae::GameObject> topBarObj;
    ae::Ref<ae::GameObject> panelPause;
    ae::Ref<ae::GameObject> panelQuit;
    ae::Ref<ae::GameObject> panelSetting;
    ae::Ref<ae::GameObject> panelControl;
    ae::Ref<ae::GameObject> panelLoss;
    ae::Ref<PanelVersusWinCtrl> panelWin;
    ae::Ref<PanelLoadSceneCtrl> loadSceneCtrl;
    // The notice shown when the fight cannot be set up.
    ae::Ref<ae::GameObject> panelSetUpStopped;
    ae::Ref<ae::GameObject> btnTestsObj;
    // Carries a tween set that each warning restarts.
    ae::Ref<ae::UILabel> warningText;

    void Awake() override { Instance = this; }
    // The developer test buttons show only in developer mode, decided once here.
    void Start() override;

    void ShowBtns();
    void HideBtns();
    void ShowTopBar();
    void HideTopBar();
    void ShowBtnPause();
    void HideBtnPause();
    void ShowPanelPause();
    void HidePanelPause();
    void ShowPanelQuit();
    void HidePanelQuit();
    void ShowPanelSetting();
    void HidePanelSetting();
    void ShowPanelControl();
    void HidePanelControl();
    void ShowReadyPanel();
    void ShowKOPanel(bool isWin);
    void ShowPanelVersusLoss();
    void HidePanelVersusLoss();
    void ShowPanelWin();
    void HidePanelVersusWin();
    void ShowPanelRewardAds();
    void ShowPanelNavStory();
    void ShowCollectEffect();
    void HideCollectEffect();
    void LaunchCollectCoinEffect();
    void LaunchCollectEffect();
    // The fight cannot start: the count-in, the bars and the controls go, the notice shows.
    void ShowPanelSetUpStopped();
    void ShowLoadSceneView();
    void ShowLoadScene();
    void HideLoadScene();
    void ToggleLoadScene();
    void ShowBtnTest();
    void HideBtnTest();
    // The warning text for 1 s with the warning sound; a new warning replaces a running one.
    void ShowWarningText();

private:
    ae::Routine WarningText();
    ae::RoutineHandle warningTracker_;
};
