#pragma once
// Builds the battle HUD: the canvas with the top bar (both fighters' bars), the
// pause button, the warning text, the developer test buttons and every panel, with GPUICtrl and
// the panel components wired to them.
//
//   BattleHud hud = BuildBattleHud({controlsCamera, controlsRoot});
//   playerCtrl->heroBarCtrl = hud.heroBar;
//   AddBtnEffect(skill2Button, 100);

#include "data/hero_portrait.h"
#include "engine/camera/camera.h"
#include "engine/input/virtual_controls.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

class BtnEffectV3;
class EnemyBarCtrl;
class GPUICtrl;
class HeroBarCtrl;

struct BattleHudSettings {
    // The camera that draws the on-screen controls (moved behind during close-ups).
    ae::Camera* btnCamera = nullptr;
    // The controls' root object.
    ae::GameObject* btnsObj = nullptr;
};

// What the scene set-up wires further: the bars go to the controllers, and the result and loss
// panels' buttons to the battle manager's end-of-fight operations.
struct BattleHud {
    ae::UICanvas* canvas = nullptr;
    GPUICtrl* ui = nullptr;
    HeroBarCtrl* heroBar = nullptr;
    EnemyBarCtrl* enemyBar = nullptr;

    // Win panel: receive and x3, receive after the video, story navigation.
    ae::UIButton* btnReceive = nullptr;
    ae::UIButton* btnX3 = nullptr;
    ae::UIButton* btnReceiveAds = nullptr;
    ae::UIButton* btnMap = nullptr;
    ae::UIButton* btnNext = nullptr;
    ae::UIButton* btnEnd = nullptr;
    // Loss panel.
    ae::UIButton* btnReplay = nullptr;
    ae::UIButton* btnBack = nullptr;
    // The notice of a fight that cannot be set up.
    ae::UIButton* btnSetUpStoppedBack = nullptr;
    // Pause and its panels (bound here to the battle manager and the HUD).
    ae::UIButton* btnPause = nullptr;
    ae::UIButton* btnResume = nullptr;
    ae::UIButton* btnQuit = nullptr;
    ae::UIButton* btnQuitYes = nullptr;
    ae::UIButton* btnQuitNo = nullptr;
    ae::UIButton* btnSetting = nullptr;
    ae::UIButton* btnControl = nullptr;
    ae::UIButton* btnSound = nullptr;
    ae::UIButton* btnMusic = nullptr;
};

BattleHud BuildBattleHud(const BattleHudSettings& settings);

// Puts a Ki gate on an on-screen button and binds its press, release and click.
BtnEffectV3* AddBtnEffect(ae::VirtualButton* button, float kiThreshold);
