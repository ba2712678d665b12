#pragma once
// The versus picking view (node "ModeVersus"): the player's hero, then after Pick the opponent's,
// on one grid (Random, the unlocked heroes, the day's trial heroes, the other locked heroes),
// each side with its stat panel and preview, the unlock and trial panels, the reward preview and
// the boosts panel. The versus launch reads playerHeroId, comHeroId, playerTrial and comTrial.
//
//   ModeVersus::Instance->PickPlayerHero();   // on to the opponent's side; Fight is pressable
#include <memory>

#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "services/result_delegate.h"

class BtnFightCtrl;
class HeroesListDetailCtrl;
class HeroesListPreviewCtrl;
class PanelTrialHeroes;
class PanelUnlockCtrl;
class VersusElementCtrl;
class VersusHeroScroller;

// The side being picked.
enum class SelectType { PLAYER = 0, COM = 1 };

class ModeVersus : public ae::Behaviour {
public:
    inline static ae::Ref<ModeVersus> Instance;

    int playerHeroId = -1;  // -1: the random choice
    int comHeroId = -1;
    int lockHeroId = -1;   // the unlock panel's hero
    int trialHeroId = -1;  // the trial panel's hero
    // The player's pick is a trial hero (a locked hero opened by the day's video).
    bool playerTrial = false;
    bool comTrial = false;  // the opponent never takes a trial hero
    SelectType selectType = SelectType::PLAYER;

    ae::Ref<VersusHeroScroller> heroScroller;
    ae::Ref<VersusElementCtrl> comSelectedElement;
    ae::Ref<VersusElementCtrl> playerSelectedElement;
    ae::Ref<VersusElementCtrl> lockSelectedElement;
    ae::Ref<HeroesListDetailCtrl> heroDetailPlayerCtrl, heroDetailComCtrl;
    ae::Ref<HeroesListPreviewCtrl> heroPreviewPlayerCtrl, heroPreviewComCtrl;
    ae::Ref<PanelUnlockCtrl> panelUnlockCtrl;
    ae::Ref<PanelTrialHeroes> panelTrial;
    ae::Ref<ae::GameObject> btnPick, btnRepick;
    ae::Ref<ae::UIButton> btnFight;
    ae::Ref<BtnFightCtrl> btnFightCtrl;

    void Awake() override { Instance = this; }
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Pick: on to the opponent's side. Repick: back to the player's.
    void PickPlayerHero();
    void RepickHero();
    // A cell, or a hero id without a cell, becomes the side's pick.
    void ChangeSelectPlayerHero(VersusElementCtrl* cell);
    void ChangeSelectComHero(VersusElementCtrl* cell);
    void SelectedPlayerHero(int heroId);
    void SelectedComHero(int heroId);
    void ActiveBtnFight();
    void DeactiveBtnFight();
    // Fight: the versus launch, unless the day's trial ran out under the player's trial pick.
    void Fight();

    void ShowPanelUnlock();
    void HidePanelUnlock();
    void ShowPanelTrial();
    void HidePanelTrial();
    void ShowPanelBoost();
    void HidePaneBoost();

    // The unlock panel's buttons changed a hero's record (bought, or a video counted): the panel
    // and the grid show it; a hero unlocked from the open panel becomes the side's pick.
    void OnUnlockChanged(int heroId);
    // The panel's hero unlocked: the panel closes, the hero is the side's pick, the grid
    // reorders (the unlock button has shown the received hero).
    void BuyHeroSuccess(int heroId);
    // The trial panel's video button.
    void WatchAdsToTrial();

    // A new day since the trial was drawn: Db draws the new day's trial, the grid is rebuilt and
    // a trial pick of the player's goes back to Random. True when that happened.
    bool ExpireTrialDay();

private:
    // The result of the trial video asked for heroId; it acts on that hero whatever is
    // selected when it arrives.
    void OnTrialVideo(bool status, int heroId);
    void SetSide(SelectType side);
    void ReloadGrid();
    // Adds a listener that removes itself at its first result, also after this view has gone.
    static void Once(ResultDelegate& d, std::function<void(bool)> handler);
};
