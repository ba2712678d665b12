/*
 * Runs a sixteen-slot knockout tournament across visits to its view. OnEnable decides what opening
 * means: show an owed prize, restore the saved bracket and process a finished battle, or start
 * afresh. The bracket lives in the database object's tournamentData; this class advances it, saves
 * it and then draws it. A won final is saved together with its prize, and the win panel reads that
 * prize back, so it can be claimed on a later visit. The triple reward passes through a store
 * subscription held by x3Token_.
 */
#include "menu/modes/tournament/tournament_ctrl.h"

#include "data/db.h"
#include "data/db_quest.h"
#include "data/entity_battle_info.h"
#include "data/entity_tournament.h"
#include "data/heroes_mng.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"
#include "menu/meta/boosts/panel_fight_booster_versus_ctrl.h"
#include "menu/modes/tournament/map_line_ctrl.h"
#include "menu/modes/tournament/panel_disable_ctrl.h"
#include "menu/modes/tournament/panel_tournament_win_ctrl.h"
#include "menu/shell/gm.h"
#include "services/store_ctrl.h"

namespace {
// Gives the database only once it has loaded and has a player, so callers can use player() without
// another check.
Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() && db->player() ? db : nullptr;
}
void SetShown(ae::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Cuts out up to count values and shortens the range at the end of the list: from 4, count 4 of
// six values gives the last two, and a start past the end gives none.
std::vector<int> Slice(const std::vector<int>& v, std::size_t from, std::size_t count) {
    if (from >= v.size()) return {};
    return std::vector<int>(v.begin() + static_cast<std::ptrdiff_t>(from),
                            v.begin() + static_cast<std::ptrdiff_t>(std::min(v.size(), from + count)));
}
}  // namespace

void TournamentCtrl::OnEnable() {
    Db* db = LoadedDb();
    if (!db) return;
    // Tested before inTournament, because a won final has already cleared that flag: in the other
    // order a new bracket would start over the unclaimed prize.
    if (db->HasTournamentPrize()) {
        // A won final's prize waits for its claim, over the bracket it was won in.
        if (db->gmView == GMView::TournamentView) db->gmView = GMView::MainView;
        ShowOwedPrize(*db);
        return;
    }
    if (db->player()->inTournament) {
        if (!RestoreTournament(*db)) {
            StartTournament(*db);
        } else if (db->gmView == GMView::TournamentView) {
            // False means a loss, which has already drawn its ended bracket, so the reward preview
            // below is skipped.
            if (!ProcessResult(*db)) return;
        } else if (db->tournamentData->currentState == TournamentState::End) {
            // Saved as played to the end but not closed (the game stopped in between): close it.
            db->SaveInTournament(false);
            // Slot 0 is the player's hero, and four wins mean all four rounds: knockout,
            // quarter-final, semi-final and final.
            ShowTournamentEnd(db->tournamentData->heroResults[0] >= 4);
        }
    } else {
        // Nothing to process without a tournament in progress.
        if (db->gmView == GMView::TournamentView) db->gmView = GMView::MainView;
        StartTournament(*db);
    }
    reward = db->GetTournamentReward(db->tournamentData->difficult);
}

void TournamentCtrl::OnDisable() {
    // The prize panel lies over the whole menu: it goes with its view, still owed if unclaimed.
    if (panelWin) panelWin->gameObject()->SetActive(false);
}

void TournamentCtrl::OnDestroy() {
    StopListening();
    // Cleared only when it still points here, so another controller that took the place keeps it.
    if (Instance.get() == this) Instance = nullptr;
}

// ---------------------------------------------------------------- start, restore, result

void TournamentCtrl::ResetMaps() {
    if (mapLeft) mapLeft->ResetMapView();
    if (mapRight) mapRight->ResetMapView();
    // The champion's slot lies outside both halves, so it borrows the left half's picture for an
    // undecided slot.
    if (finalImg && mapLeft) finalImg->portrait = mapLeft->nobodySprite;
}

void TournamentCtrl::ResetTournamentView() {
    SetShown(btnFight.get(), true);
    SetShown(btnRestart.get(), true);
    SetShown(btnReplay.get(), false);
    ShowRoundTitle(TournamentState::Knockout);
    if (panelDisable) panelDisable->gameObject()->SetActive(false);
    if (panelWin) panelWin->gameObject()->SetActive(false);
    ResetMaps();
}

// Draws new heroes, replaces the tournament held by the database and saves it before showing it.
void TournamentCtrl::StartTournament(Db& db) {
    ResetTournamentView();
    std::vector<int> ids = db.RandomHeroesForTournament();
    db.tournamentData = std::make_shared<EntityTournament>(ids, db.aiTournamentLvl);
    db.tournamentData->SaveStartTournamentData();
    ShowBeginTournament(ids);
}

// Rebuilds the tournament from the player's saved lists and redraws the rounds played so far. On
// false, db.tournamentData is unchanged and the caller has to set up the view.
bool TournamentCtrl::RestoreTournament(Db& db) {
    const EntityPlayer& p = *db.player();
    if (p.tournamentHeroIds.size() != EntityTournament::kSlots ||
        p.tournamentHeroResults.size() != EntityTournament::kSlots) {
        ae::Log::Error(ae::Str("TournamentCtrl: the saved bracket has ", p.tournamentHeroIds.size(), " heroes and ",
                               p.tournamentHeroResults.size(), " win counts; a new tournament starts"));
        return false;
    }
    // A saved number outside the known stages is moved to the nearest one before it becomes an
    // enum value.
    auto state = static_cast<TournamentState>(
        std::clamp(p.tournamentState, 0, static_cast<int>(TournamentState::End)));
    db.tournamentData = std::make_shared<EntityTournament>(p.tournamentHeroIds, db.aiTournamentLvl, state,
                                                           p.tournamentHeroResults);
    EntityTournament& t = *db.tournamentData;
    t.LoadTournamentData();
    // A view kept from earlier in this visit is drawn afresh.
    ResetMaps();
    ShowRoundTitle(state);
    // A state of 2 runs cases 0, 1 and 2: the heroes and two rounds of results. An ended
    // tournament stops at 3 as well, so the champion isn't drawn here; ShowOwedPrize adds it.
    int last = std::min(static_cast<int>(state), 3);
    // The order matters, as each round copies its portraits from the round before.
    for (int i = 0; i <= last; ++i) {
        switch (i) {
            case 0: ShowBeginTournament(t.heroIds); break;
            case 1: ShowResults(t.knockoutRs, TournamentState::QuarterFinal); break;
            case 2: ShowResults(t.quarterFinalRs, TournamentState::SemiFinal); break;
            default: ShowResults(t.semiFinalRs, TournamentState::Final); break;
        }
    }
    return true;
}

// Applies the battle just fought to the current round, saves and draws it. Returns false only
// after a loss; a win or an already ended tournament gives true.
bool TournamentCtrl::ProcessResult(Db& db) {
    db.gmView = GMView::MainView;  // first, so that no later opening processes it again
    EntityTournament& t = *db.tournamentData;
    if (t.currentState >= TournamentState::End) {
        ae::Log::Warn("TournamentCtrl: a battle came back to a tournament already played out");
        return true;
    }
    // A missing battle record counts as a loss.
    const bool won = db.battleInfo && db.battleInfo->result == BattleResult::Win;
    // Taken before UpdateBattleResults, which moves currentState on to the next stage.
    const bool wonFinal = won && t.currentState == TournamentState::Final;
    // The player's own result goes in as 1 or 0, and the returned list covers the whole round.
    std::vector<int> rs = db.RandomResultRoundBattlesWithoutPlayer(t.currentState, won ? 1 : 0);
    ae::Log::Info(EntityTournament::ArrayToString(rs));
    {
        // A won final's result, the bracket's end, its prize owed and the completed-tournament
        // counters are one commit: a stop at any moment leaves the final either still to be
        // processed or won with its prize waiting.
        ae::PrefStore::Batch batch(ae::Prefs::Get());
        t.UpdateBattleResults(rs);
        t.SaveTournamentData();
        if (wonFinal) {
            db.SaveInTournament(false);
            db.SaveTournamentPrize(t.difficult, false);
            if (DbQuest* quests = ae::FindObjectOfType<DbQuest>(true)) {
                quests->AddDailyCompleteTournament();
                quests->AddCompleteTournamentAchievement();
            }
        }
    }
    // The state has moved on by now, which is what ShowResults expects: knockout results are drawn
    // under QuarterFinal.
    ShowResults(rs, t.currentState);
    if (!won) {
        // Plays out the remaining rounds without the player, so the bracket is complete before it
        // is marked as ended.
        ShowResultsWhenPlayerLoss();
        t.end = true;
        db.SaveInTournament(false);
        ShowTournamentEnd(false);
        return false;
    }
    if (t.end) {
        db.SaveInTournament(false);
        ShowTournamentEnd(true);
        // Comes after the batch above, because the panel opens only if the prize is already
        // stored.
        if (wonFinal) ShowWinPanel();
    }
    return true;
}

void TournamentCtrl::ShowOwedPrize(Db& db) {
    // The bracket as it ended; without a bracket to draw, the prize still shows.
    if (RestoreTournament(db)) {
        // An owed prize means the player won the final. The player's slot is in the left half, so
        // result 1 copies the left finalist into the champion's slot.
        if (db.tournamentData->currentState == TournamentState::End) ShowResults({1}, TournamentState::End);
        ShowTournamentEnd(true);
    } else {
        ResetTournamentView();
    }
    ShowWinPanel();
}

// ---------------------------------------------------------------- drawing

void TournamentCtrl::ShowRoundTitle(TournamentState state) {
    if (!roundTitle) return;
    switch (state) {
        case TournamentState::End:  // an ended tournament keeps the title of its last stage
        case TournamentState::Final: roundTitle->text = "Final"; break;
        case TournamentState::SemiFinal: roundTitle->text = "Semi Final"; break;
        case TournamentState::QuarterFinal: roundTitle->text = "Quarter Final"; break;
        default: roundTitle->text = "Knockout"; break;
    }
}

// Slots 0 to 7 fill the left half and 8 to 15 the right.
void TournamentCtrl::ShowBeginTournament(const std::vector<int>& heroIds) {
    if (mapLeft) mapLeft->LoadTournamentHeroes(Slice(heroIds, 0, 8));
    if (mapRight) mapRight->LoadTournamentHeroes(Slice(heroIds, 8, 8));
}

// The state names the stage the results lead to, not the one they were played in: QuarterFinal
// takes the eight knockout results, SemiFinal four, Final two and End one.
void TournamentCtrl::ShowResults(const std::vector<int>& rs, TournamentState state) {
    Db* db = LoadedDb();
    // The title follows the tournament's own stage rather than the argument, so redrawing earlier
    // rounds during a restore doesn't change it.
    if (db && db->tournamentData) ShowRoundTitle(db->tournamentData->currentState);
    // Checks the length before anything is drawn, so a short list leaves the round as it was
    // instead of half filled.
    auto need = [&](std::size_t n) {
        if (rs.size() >= n) return true;
        ae::Log::Error(ae::Str("TournamentCtrl: ", rs.size(), " results to draw before ", ToString(state)));
        return false;
    };
    switch (state) {
        case TournamentState::QuarterFinal:
            if (!need(8)) return;
            if (mapLeft) mapLeft->LoadKnockoutResults(Slice(rs, 0, 4));
            if (mapRight) mapRight->LoadKnockoutResults(Slice(rs, 4, 4));
            break;
        case TournamentState::SemiFinal:
            if (!need(4)) return;
            if (mapLeft) mapLeft->LoadQuarterResults(Slice(rs, 0, 2));
            if (mapRight) mapRight->LoadQuarterResults(Slice(rs, 2, 2));
            break;
        case TournamentState::Final:
            if (!need(2)) return;
            if (mapLeft) mapLeft->LoadSemiResult(rs[0]);
            if (mapRight) mapRight->LoadSemiResult(rs[1]);
            break;
        case TournamentState::End:
            if (!need(1) || !mapLeft || !mapRight) return;
            // The final is played between the two halves: 1 sends the left finalist to the
            // champion's slot, another result the right one.
            CopyPicture(finalImg.get(), (rs[0] == 1 ? mapLeft : mapRight)->finalImg.get());
            break;
        default: break;
    }
}

// Plays random rounds until the end, drawing them one after another. After a knockout loss the
// stage is already QuarterFinal, so three rounds follow: quarter-finals, semi-finals and final.
// The outcome is saved once, after the loop.
void TournamentCtrl::ShowResultsWhenPlayerLoss() {
    Db* db = LoadedDb();
    if (!db || !db->tournamentData) return;
    EntityTournament& t = *db->tournamentData;
    ae::Log::Info("current stage: " + ToString(t.currentState));
    ShowRoundTitle(TournamentState::Final);
    while (t.currentState < TournamentState::End) {
        TournamentState before = t.currentState;
        std::vector<int> rs = db->RandomResultRoundBattles(t.currentState);
        t.UpdateBattleResults(rs);
        if (t.currentState == before) break;  // refused (logged): stop rather than loop
        ShowResults(rs, t.currentState);
    }
    t.SaveTournamentData();
}

// Swaps the fight and restart buttons for replay and lays the win or loss overlay over the
// bracket.
void TournamentCtrl::ShowTournamentEnd(bool result) {
    SetShown(btnFight.get(), false);
    SetShown(btnReplay.get(), true);
    SetShown(btnRestart.get(), false);
    if (panelDisable) {
        if (result)
            panelDisable->ShowWin();
        else
            panelDisable->ShowLoss();
        panelDisable->gameObject()->SetActive(true);
    }
}

void TournamentCtrl::ShowChampionHero(int heroId) {
    if (finalImg && HeroesMng::Instance()) finalImg->portrait = HeroesMng::Instance()->GetAvatar(heroId);
}

// ---------------------------------------------------------------- reward

void TournamentCtrl::ShowWinPanel() {
    Db* db = LoadedDb();
    if (!db || !db->HasTournamentPrize()) return;
    // Read from the stored prize, not from the preview set in OnEnable, so a tripled prize shows
    // its raised amounts.
    reward = db->TournamentPrize();
    if (panelWin) {
        // Activated before the buttons are chosen: the panel's OnEnable brings back the claim and
        // triple pair, which would undo ShowBtnAfterAdsObj if it ran later.
        panelWin->gameObject()->SetActive(true);
        panelWin->SetRewards(reward);
        if (db->player()->tournamentPrizeX3) panelWin->ShowBtnAfterAdsObj();
    }
}

void TournamentCtrl::ClaimReward() {
    Db* db = LoadedDb();
    // Once: the prize owed is cleared as it is paid, and the panel goes with the claim.
    if (!db || !panelWin || !panelWin->gameObject()->activeSelf()) return;
    // Hidden before paying, so a second press stops at the check above.
    panelWin->gameObject()->SetActive(false);
    EntityReward paid = db->ClaimTournamentPrize();
    // Nothing was paid, so no coins or gems fly.
    if (paid.coin <= 0 && paid.gem <= 0) return;
    if (GM* gm = GM::Instance.get())
        gm->LaunchAddCoinsAndGemsEffect(coinTrans ? coinTrans->transform() : nullptr,
                                        gemTrans ? gemTrans->transform() : nullptr);
}

void TournamentCtrl::X3Reward() {
    StoreCtrl* store = ae::FindObjectOfType<StoreCtrl>(true);
    Db* db = LoadedDb();
    if (!store || x3Token_) return;  // one video at a time
    // A prize can be tripled once; the saved flag holds this across visits.
    if (!db || !db->HasTournamentPrize() || db->player()->tournamentPrizeX3) return;
    ae::Ref<TournamentCtrl> self = this;
    // Subscribed before the video is requested, so an answer that comes at once is still heard.
    // The nonzero token marks a request as running.
    x3Token_ = store->claimX3.Subscribe([self](bool status) {
        if (self) self->OnX3Reward(status);
    });
    store->X3Reward();
}

void TournamentCtrl::StopListening() {
    if (!x3Token_) return;
    if (StoreCtrl* store = ae::FindObjectOfType<StoreCtrl>(true)) store->claimX3.Unsubscribe(x3Token_);
    // Reset even when the store is gone; otherwise X3Reward would refuse further requests.
    x3Token_ = 0;
}

void TournamentCtrl::OnX3Reward(bool status) {
    // Done first, whatever the answer, so that the player can ask again after a video that failed.
    StopListening();
    if (!status) return;
    // An answer after the prize was claimed has no prize left to raise.
    Db* db = LoadedDb();
    if (!db || !db->HasTournamentPrize() || db->player()->tournamentPrizeX3) {
        ae::Log::Warn("TournamentCtrl: the triple reward came with no prize waiting to be raised");
        return;
    }
    // Kept with the prize owed, so that a stop before the claim still pays it tripled.
    db->SaveTournamentPrize(static_cast<LevelOfDifficult>(db->player()->tournamentPrize), true);
    // Read back after saving, so the panel shows the raised amounts. The prize is stored as
    // tripled even when there is no panel to update.
    reward = db->TournamentPrize();
    if (!panelWin) return;
    panelWin->SetRewards(reward);
    panelWin->ShowBtnAfterAdsObj();
}

void TournamentCtrl::HideWinPanel() {
    if (panelWin) panelWin->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- buttons

void TournamentCtrl::RestartTournament() {
    // Only clears the saved flag; with no prize owed, the next OnEnable then finds no tournament
    // in progress and starts a new one.
    if (Db* db = LoadedDb()) db->SaveInTournament(false);
}

void TournamentCtrl::ReplayTournament() {
    // Leads back to choosing a hero instead of starting a bracket here.
    if (GM* gm = GM::Instance.get()) gm->ShowSelectSingleHeroView();
}

void TournamentCtrl::ShowPanelBoost() {
    if (auto* p = PanelFightBoosterVersusCtrl::Instance.get()) p->Show();
}

void TournamentCtrl::HidePaneBoost() {
    if (auto* p = PanelFightBoosterVersusCtrl::Instance.get()) p->Hide();
}
