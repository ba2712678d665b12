#pragma once
// The tournament bracket (node "ModeTournament"): sixteen heroes, the player in the top slot of
// the left half, four stages. Each opening starts a new tournament or rebuilds the saved one;
// the opening after a tournament battle records its result once (anything but a win is a loss),
// draws the stage's other matches and advances; a loss draws every remaining stage. A won final
// opens the reward panel, whose reward a rewarded video can triple. The prize is saved as owed
// with the bracket's end and shown, over that bracket, at every opening until it is claimed.
#include <vector>

#include "data/entity_reward.h"
#include "data/game_enums.h"
#include "data/hero_portrait_image.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class Db;
class MapLineCtrl;
class PanelDisableCtrl;
class PanelTournamentWinCtrl;

class TournamentCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<TournamentCtrl> Instance;

    EntityReward reward;
    ae::Ref<HeroPortraitImage> finalImg;  // the champion
    ae::Ref<MapLineCtrl> mapLeft, mapRight;
    ae::Ref<ae::UILabel> roundTitle;
    ae::Ref<PanelTournamentWinCtrl> panelWin;
    ae::Ref<PanelDisableCtrl> panelDisable;
    ae::Ref<ae::GameObject> btnFight, btnRestart, btnReplay;
    ae::Ref<ae::GameObject> coinTrans, gemTrans;  // where the collect effects start

    void Awake() override { Instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowRoundTitle(TournamentState state);
    void ShowBeginTournament(const std::vector<int>& heroIds);
    // Draws the results of the stage before state.
    void ShowResults(const std::vector<int>& rs, TournamentState state);
    void ShowResultsWhenPlayerLoss();
    void ShowTournamentEnd(bool result);
    void ShowWinPanel();
    void ClaimReward();
    void X3Reward();
    void OnX3Reward(bool status);
    void HideWinPanel();
    void RestartTournament();
    void ReplayTournament();
    void ShowPanelBoost();
    void HidePaneBoost();
    void ShowChampionHero(int heroId);
    // Whether a triple-reward video is awaited.
    bool waitingForVideo() const { return x3Token_ != 0; }

private:
    void ResetTournamentView();
    void ResetMaps();
    void StartTournament(Db& db);
    // Rebuilds the saved bracket into Db.tournamentData and draws it; false when the save
    // cannot make a bracket of sixteen.
    bool RestoreTournament(Db& db);
    // The returning battle's result; false when it ended the tournament with a loss.
    bool ProcessResult(Db& db);
    // The ended bracket of a won final under the panel of its prize, still owed.
    void ShowOwedPrize(Db& db);
    void StopListening();
    ae::EventToken x3Token_ = 0;
};
