// The tournament bracket as the player meets it: drawn from the chooser, advanced by real
// tournament battles that come back to the menu (won by the battle's developer win, lost through
// the pause menu), rebuilt after a restart of the game, ended with its reward and triple video;
// a returning result taken once however often the menu reopens; saves that do not fit the bracket.
#include "battle/scene/gp_v3.h"
#include "data/commit_faults.h"
#include "data/db_quest.h"
#include "data/entity_tournament.h"
#include "data/pref_arrays.h"
#include "engine/core/log.h"
#include "engine/device/ad_networks.h"
#include "engine/device/video_source.h"
#include <filesystem>
#include <functional>
#include <set>

#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/modes/tournament/map_line_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "menu/modes/tournament/panel_disable_ctrl.h"
#include "menu/modes/tournament/panel_tournament_win_ctrl.h"
#include "menu/modes/tournament/tournament_ctrl.h"
#include "services/qb_ads.h"
#include "services/qb_interface.h"
#include "services/store_ctrl.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

class Tournament : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        InstallVideos();
    }
    void TearDown() override {
        MenuTest::TearDown();
        ae::AdNetworks::Reset();
    }
    void InstallVideos() {
        auto p = std::make_unique<ae::ScriptedVideoSource>();
        video = p.get();
        ae::AdNetworks::SetPrimary(std::make_unique<ae::PrimaryAdNetwork>(std::move(p)));
        ae::AdNetworks::SetBackup(std::make_unique<ae::BackupAdNetwork>(std::make_unique<ae::ScriptedVideoSource>()));
    }
    // A restart of the game: a new world over the same save.
    void Restart() {
        InstallVideos();
        Start();
        CloseStartPrompts();
    }
    // The login gift and the wheel; a prize panel stays.
    void CloseStartPrompts() {
        gm->HidePanelDaily();
        gm->HidePanelLuckyWheel();
    }
    TournamentCtrl* Bracket() const { return TournamentCtrl::Instance.get(); }
    EntityTournament& Data() const { return *db->tournamentData; }
    std::string Title() const { return Bracket()->roundTitle->text; }

    // The player's match from the Fight button to the menu's return; won by the developer win,
    // or lost by leaving through the pause menu.
    void PlayMatch(bool win) {
        ASSERT_EQ(gm->currentView(), "ModeTournament");
        std::vector<int> pair = Data().GetCurrentBattleOfPlayer();
        ASSERT_TRUE(Click("Views/ModeTournament/BtnFight/Btn"));
        Seconds(2.5f);
        ASSERT_EQ(world->activeScene().buildIndex, 2);
        GPV3* gp = GPV3::Instance.get();
        ASSERT_TRUE(gp);
        // The launch's record says Win until the fight begins and marks it Launch.
        for (int i = 0; i < 600 && gp->battleInfo->result != BattleResult::Launch; ++i) Frames(1);
        ASSERT_EQ(gp->battleInfo->result, BattleResult::Launch);
        EXPECT_EQ(gp->battleInfo->mode, GameMode::Tournament);
        EXPECT_EQ(gp->battleInfo->playerId, pair[0]);
        EXPECT_EQ(gp->battleInfo->enemyId, pair[1]);
        if (win) {
            for (int i = 0; i < 600 && gp->battleInfo->result == BattleResult::Launch; ++i) {
                gp->EndgameTest(true);
                Frames(1);
            }
            ASSERT_EQ(gp->battleInfo->result, BattleResult::Win);
        } else {
            Seconds(1);
            gp->Quit();
        }
        for (int i = 0; i < 60 * 20 && (world->activeScene().buildIndex != 1 || !GM::Instance); ++i) Frames(1);
        ASSERT_EQ(world->activeScene().buildIndex, 1);
        Frames(2);
        gm = GM::Instance.get();
        canvas = ae::GameObject::Find("MenuCanvas");
        CloseStartPrompts();
        ASSERT_EQ(gm->currentView(), "ModeTournament");
    }

    bool Lit(const char* half, int depth, int match, bool up) const {
        return Shown(std::string("Views/ModeTournament/") + half + "/Line" + std::to_string(depth) +
                     std::to_string(match) + (up ? "/UpLine" : "/DownLine"));
    }
    // Which side each drawn match shows lit: 1 up, 0 down, -1 neither.
    std::vector<int> Lines() const {
        std::vector<int> v;
        for (const char* half : {"MapLeft", "MapRight"})
            for (int d = 0, n = 4; d < 3; ++d, n /= 2)
                for (int k = 0; k < n; ++k) v.push_back(Lit(half, d, k, true) ? 1 : Lit(half, d, k, false) ? 0 : -1);
        return v;
    }
    int PlayerHero() const { return Data().heroIds[0]; }

    ae::ScriptedVideoSource* video = nullptr;
};

TEST_F(Tournament, AWholeTournamentThroughRealBattlesAndARestart) {
    Start(11);
    CloseStartPrompts();
    int hero = db->GetUnlockHeroes()[2]->id;
    int coins0 = db->player()->coins, gems0 = db->player()->gems;

    // Drawn from the chooser: the chosen hero in the top slot, fifteen others without repeats.
    gm->GoToTournamentMode();
    Frames(1);
    ASSERT_EQ(gm->currentView(), "ChooseSingleHero");
    ChooseSingleHeroCtrl::Instance->heroScroller->ElementOf(hero)->OnSelected();
    ASSERT_TRUE(Click("Views/ChooseSingleHero/BtnFights/Tournament/BtnFight"));
    Seconds(0.2f);
    ASSERT_EQ(gm->currentView(), "ModeTournament");
    ASSERT_TRUE(db->player()->inTournament);
    std::vector<int> ids = Data().heroIds;
    ASSERT_EQ(ids.size(), 16u);
    EXPECT_EQ(ids[0], hero);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 16u);
    EXPECT_EQ(db->player()->tournamentHeroIds, ids);
    EXPECT_EQ(Title(), "Knockout");
    EXPECT_TRUE(Shown("Views/ModeTournament/BtnFight"));
    EXPECT_TRUE(Shown("Views/ModeTournament/BtnRestart"));
    EXPECT_FALSE(Shown("Views/ModeTournament/BtnReplay"));
    EXPECT_EQ(Lines(), std::vector<int>(14, -1));
    EXPECT_EQ(Bracket()->mapLeft->knockoutImgs[0]->portrait.heroId, hero);
    // Leaving and coming back shows the same bracket.
    gm->ShowSelectModesView();
    gm->ShowTournamentModeView();
    EXPECT_EQ(Data().heroIds, ids);

    // A won knockout: the player's line up into the quarter final, the other seven decided.
    PlayMatch(true);
    EXPECT_EQ(db->gmView, GMView::MainView);
    EXPECT_EQ(Data().currentState, TournamentState::QuarterFinal);
    EXPECT_EQ(Title(), "Quarter Final");
    EXPECT_TRUE(Lit("MapLeft", 0, 0, true));
    EXPECT_EQ(Bracket()->mapLeft->quarterImgs[0]->portrait.heroId, hero);
    std::vector<int> lines = Lines();
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(lines[static_cast<std::size_t>(k)], -1);
        EXPECT_NE(lines[static_cast<std::size_t>(7 + k)], -1);
    }

    // The game restarted between rounds: the bracket comes back as it was.
    Restart();
    gm->GoToTournamentMode();
    Frames(1);
    ASSERT_EQ(gm->currentView(), "ModeTournament");
    EXPECT_EQ(Data().heroIds, ids);
    EXPECT_EQ(Data().currentState, TournamentState::QuarterFinal);
    EXPECT_EQ(Title(), "Quarter Final");
    EXPECT_EQ(Lines(), lines);

    PlayMatch(true);
    EXPECT_EQ(Title(), "Semi Final");
    PlayMatch(true);
    EXPECT_EQ(Title(), "Final");
    EXPECT_EQ(Bracket()->mapLeft->finalImg->portrait.heroId, hero);
    std::vector<int> wins = Data().heroResults;

    // Reopened twice, the menu takes nothing more.
    for (int i = 0; i < 2; ++i) {
        Reopen();
        CloseStartPrompts();
        EXPECT_EQ(gm->currentView(), GM::kMainViewName);
        gm->ShowTournamentModeView();
        Frames(1);
        EXPECT_EQ(Data().currentState, TournamentState::Final);
        EXPECT_EQ(db->player()->tournamentHeroResults, wins);
    }

    // The final at Hard, chosen between stages: its reward, tripled by a video, then claimed.
    gm->ShowSelectModesView();  // showing its tournament tab sets Normal
    db->aiTournamentLvl = LevelOfDifficult::Hard;
    gm->ShowTournamentModeView();
    int nTournament = DbQuest::Instance()->nCompleteTournament;
    PlayMatch(true);
    EXPECT_FALSE(db->player()->inTournament);
    EXPECT_TRUE(Data().end);
    ASSERT_TRUE(Shown("Panels/PanelTournamentWin"));
    EXPECT_EQ(Bracket()->panelWin->coinText->text, "1,600");
    EXPECT_EQ(Bracket()->panelWin->gemText->text, "14");
    EXPECT_EQ(DbQuest::Instance()->nCompleteTournament, nTournament + 1);
    EXPECT_TRUE(Shown("Views/ModeTournament/PanelDisable/Win"));
    EXPECT_EQ(Bracket()->finalImg->portrait.heroId, hero);
    EXPECT_TRUE(Shown("Views/ModeTournament/BtnReplay"));
    EXPECT_FALSE(Shown("Views/ModeTournament/BtnFight"));

    // The video broker and the network adapter, which the boot scene makes.
    StoreCtrl::Instance();
    ae::FindObjectOfType<QB_Interface>(true)->gameObject()->AddComponentInit<QB_Ads>(
        [](QB_Ads& a) { a.RewardID = "aura-rewarded"; });
    Seconds(0.5f);
    // A refused video changes nothing.
    video->plays = {ae::ScriptedVideoSource::PlayOutcome::Skip};
    ASSERT_TRUE(Click("Panels/PanelTournamentWin/Card/BtnRewards/BtnX3"));
    Seconds(1);
    EXPECT_EQ(Bracket()->panelWin->coinText->text, "1,600");
    EXPECT_FALSE(Bracket()->waitingForVideo());
    QB_Interface::Current()->Reward_Reload();
    Seconds(0.5f);
    video->plays = {ae::ScriptedVideoSource::PlayOutcome::Watch};
    ASSERT_TRUE(Click("Panels/PanelTournamentWin/Card/BtnRewards/BtnX3"));
    Seconds(1);
    EXPECT_EQ(Bracket()->panelWin->coinText->text, "4,800");
    EXPECT_EQ(Bracket()->panelWin->gemText->text, "42");
    EXPECT_FALSE(Shown("Panels/PanelTournamentWin/Card/BtnRewards"));
    ASSERT_TRUE(Click("Panels/PanelTournamentWin/Card/BtnAfterAds/BtnClaim"));
    EXPECT_EQ(db->player()->coins, coins0 + 4800);
    EXPECT_EQ(db->player()->gems, gems0 + 42);
    EXPECT_FALSE(Shown("Panels/PanelTournamentWin"));

    // Replay: the chooser, then a new bracket; its quarter final left through the pause menu
    // is lost, and the rest is drawn to a champion.
    ASSERT_TRUE(Click("Views/ModeTournament/BtnReplay/Btn"));
    Frames(1);
    ASSERT_EQ(gm->currentView(), "ChooseSingleHero");
    ASSERT_TRUE(Click("Views/ChooseSingleHero/BtnFights/Tournament/BtnFight"));
    Seconds(0.2f);
    EXPECT_TRUE(db->player()->inTournament);
    EXPECT_EQ(Title(), "Knockout");
    EXPECT_FALSE(Shown("Views/ModeTournament/PanelDisable"));
    PlayMatch(true);
    PlayMatch(false);
    EXPECT_FALSE(db->player()->inTournament);
    EXPECT_EQ(Data().currentState, TournamentState::End);
    EXPECT_TRUE(Lit("MapLeft", 1, 0, false)) << "the player's quarter final lost";
    EXPECT_EQ(Title(), "Final");
    EXPECT_TRUE(Shown("Views/ModeTournament/PanelDisable/Loss"));
    EXPECT_FALSE(Shown("Panels/PanelTournamentWin"));
    EXPECT_TRUE(Shown("Views/ModeTournament/BtnReplay"));
    EXPECT_GE(Bracket()->finalImg->portrait.heroId, 0);
    EXPECT_NE(Bracket()->finalImg->portrait.heroId, Data().heroIds[0]);
    for (int l : Lines()) EXPECT_NE(l, -1);
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

// Saves the bracket cannot be drawn from as they stand: read as the game data clamps them, or
// closed when they were saved as played out.
TEST_F(Tournament, SavedBracketsThatDoNotFit) {
    struct Case {
        const char* name;
        std::vector<int> ids, wins;
        int state;
        bool stillIn;
        const char* title;
    };
    const Case cases[] = {
        {"short lists, semi final", {3, 4, 5}, {1, 0}, 2, true, "Semi Final"},
        {"stage past the end", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {9, 9, 9}, 9, false, "Final"},
        {"played out, not closed", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {4, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0}, 4, false, "Final"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        db->SaveInTournament(true);
        PrefArrays::SetIntArray("tournamentHeroIds", c.ids);
        PrefArrays::SetIntArray("tournamentHeroResults", c.wins);
        ae::Prefs::Get().SetInt("tournamentState", c.state);
        Restart();
        gm->GoToTournamentMode();
        Frames(1);
        ASSERT_EQ(gm->currentView(), "ModeTournament");
        ASSERT_EQ(Data().heroIds.size(), 16u);
        EXPECT_EQ(Data().heroIds[0], c.ids[0]);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(db->player()->inTournament, c.stillIn);
        EXPECT_EQ(Shown("Views/ModeTournament/BtnFight"), c.stillIn);
        EXPECT_EQ(Shown("Views/ModeTournament/BtnReplay"), !c.stillIn);
        if (c.stillIn) {
            // The match it launches is one of the bracket's.
            std::vector<int> pair = Data().GetCurrentBattleOfPlayer();
            ASSERT_EQ(pair.size(), 2u);
            for (int id : pair) EXPECT_TRUE(db->GetUnlockHeroStatus(id) != nullptr);
        }
    }
}

// A won final as the menu reopens after it: the counters advance once; the claim credits once;
// a triple video answered after the claim raises nothing.
TEST_F(Tournament, TheFinalsRewardIsTakenOnceAndALateVideoRaisesNothing) {
    Start();
    CloseStartPrompts();
    StoreCtrl::Instance();
    ae::FindObjectOfType<QB_Interface>(true)->gameObject()->AddComponentInit<QB_Ads>(
        [](QB_Ads& a) { a.RewardID = "aura-rewarded"; });
    auto t = std::make_shared<EntityTournament>(db->RandomHeroesForTournament(), LevelOfDifficult::Easy);
    t->SaveStartTournamentData();
    for (int n : {8, 4, 2}) t->UpdateBattleResults(std::vector<int>(static_cast<std::size_t>(n), 1));
    db->aiTournamentLvl = LevelOfDifficult::Easy;
    db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Tournament, t->heroIds[0], t->heroIds[8],
                                                        LevelOfDifficult::Easy);
    db->battleInfo->result = BattleResult::Win;
    db->gmView = GMView::TournamentView;
    int daily = DbQuest::Instance()->nDailyCompleteTournament, total = DbQuest::Instance()->nCompleteTournament;
    int coins = db->player()->coins;
    Reopen();
    CloseStartPrompts();
    ASSERT_EQ(gm->currentView(), "ModeTournament");
    ASSERT_TRUE(Shown("Panels/PanelTournamentWin"));
    EXPECT_EQ(Bracket()->panelWin->coinText->text, "500");
    EXPECT_EQ(DbQuest::Instance()->nDailyCompleteTournament, daily + 1);
    EXPECT_EQ(DbQuest::Instance()->nCompleteTournament, total + 1);
    EXPECT_EQ(Bracket()->finalImg->portrait.heroId, t->heroIds[0]);

    Seconds(0.5f);
    video->plays = {ae::ScriptedVideoSource::PlayOutcome::Hold};
    ASSERT_TRUE(Click("Panels/PanelTournamentWin/Card/BtnRewards/BtnX3"));
    Frames(3);
    ASSERT_TRUE(video->holding());
    ASSERT_TRUE(Click("Panels/PanelTournamentWin/Card/BtnRewards/BtnClaim"));
    EXPECT_EQ(db->player()->coins, coins + 500);
    Bracket()->ClaimReward();  // a second claim, the panel gone
    EXPECT_EQ(db->player()->coins, coins + 500);
    video->EndHeld(true);
    Seconds(1);
    EXPECT_FALSE(Bracket()->waitingForVideo());
    EXPECT_FALSE(Shown("Panels/PanelTournamentWin"));
    EXPECT_EQ(Bracket()->reward.coin, 500);
    EXPECT_EQ(db->player()->coins, coins + 500);

    // The menu again: nothing more is counted or shown.
    Reopen();
    CloseStartPrompts();
    gm->ShowTournamentModeView();
    Frames(1);
    EXPECT_EQ(DbQuest::Instance()->nCompleteTournament, total + 1);
    EXPECT_FALSE(Shown("Panels/PanelTournamentWin"));
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

class TournamentPrize : public Tournament {
protected:
    static constexpr const char* kPanel = "Panels/PanelTournamentWin";
    // The video broker and the network adapter, which the boot scene makes.
    void AddVideoServices() {
        StoreCtrl::Instance();
        ae::FindObjectOfType<QB_Interface>(true)->gameObject()->AddComponentInit<QB_Ads>(
            [](QB_Ads& a) { a.RewardID = "aura-rewarded"; });
        Seconds(0.5f);
    }
    // A bracket at its final at the given difficulty, the final just won, the menu reopening on it.
    std::vector<int> WinFinal(LevelOfDifficult difficulty) {
        auto t = std::make_shared<EntityTournament>(db->RandomHeroesForTournament(), difficulty);
        t->SaveStartTournamentData();
        for (int n : {8, 4, 2}) t->UpdateBattleResults(std::vector<int>(static_cast<std::size_t>(n), 1));
        db->aiTournamentLvl = difficulty;
        db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Tournament, t->heroIds[0], t->heroIds[8], difficulty);
        db->battleInfo->result = BattleResult::Win;
        db->gmView = GMView::TournamentView;
        Reopen();
        CloseStartPrompts();
        return t->heroIds;
    }
    std::string Coins() const { return Bracket()->panelWin->coinText->text; }
    std::string Gems() const { return Bracket()->panelWin->gemText->text; }
};

// A final won at Normal: its prize is owed at Normal until claimed, whatever difficulty is shown
// later, across closing the game before the claim, over the bracket it was won in; nothing under
// the panel can be pressed; Escape claims; it is paid once.
TEST_F(TournamentPrize, AWonFinalsPrizeIsKeptAtItsDifficultyUntilItsClaim) {
    Start();
    CloseStartPrompts();
    const int coins0 = db->player()->coins, gems0 = db->player()->gems;
    const int completed = DbQuest::Instance()->nCompleteTournament;
    std::vector<int> ids = WinFinal(LevelOfDifficult::Normal);
    ASSERT_EQ(gm->currentView(), "ModeTournament");
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(Coins(), "1,000");
    EXPECT_EQ(Gems(), "08");  // the panel's "0,0" format
    EXPECT_FALSE(db->player()->inTournament);
    EXPECT_TRUE(db->HasTournamentPrize());
    EXPECT_EQ(DbQuest::Instance()->nCompleteTournament, completed + 1);

    // Nothing under the panel takes a tap: Back, the shop's add button, Replay; Enter neither.
    for (const char* under : {"TopBar/BtnBack", "TopBar/Coins/BtnAdd", "Views/ModeTournament/BtnReplay/Btn"}) {
        EXPECT_FALSE(Tap(under)) << under;
        EXPECT_EQ(gm->currentView(), "ModeTournament") << under;
    }
    Press(ae::Key::Enter);
    EXPECT_EQ(gm->currentView(), "ModeTournament");
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_EQ(db->player()->coins, coins0);

    // The game closed before the claim, started again, the tournament tab switched to Extreme:
    // CONTINUE leads to the same bracket with the prize at Normal.
    Restart();
    EXPECT_TRUE(db->HasTournamentPrize());
    EXPECT_EQ(db->player()->coins, coins0);
    gm->ShowSelectModesView();
    ASSERT_TRUE(Click("Views/SelectModes/Tabs/BtnTournament"));
    Frames(1);
    db->aiTournamentLvl = LevelOfDifficult::Extreme;
    EXPECT_FALSE(Shown("Views/SelectModes/Content/ContentTournament/BtnNewTournament"));
    ASSERT_TRUE(Tap("Views/SelectModes/Content/ContentTournament/BtnContinue"));
    Frames(1);
    ASSERT_EQ(gm->currentView(), "ModeTournament");
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(Coins(), "1,000");
    EXPECT_EQ(Gems(), "08");  // the panel's "0,0" format
    EXPECT_EQ(Data().heroIds, ids) << "the bracket it was won in, not a new one";
    EXPECT_TRUE(Shown("Views/ModeTournament/PanelDisable/Win"));
    EXPECT_TRUE(Shown("Views/ModeTournament/BtnReplay"));
    EXPECT_FALSE(db->player()->inTournament);
    EXPECT_EQ(Bracket()->finalImg->portrait.heroId, ids[0]);
    EXPECT_EQ(DbQuest::Instance()->nCompleteTournament, completed + 1);

    // Tripled by a video, then closed again before the claim: the tripled prize comes back.
    AddVideoServices();
    video->plays = {ae::ScriptedVideoSource::PlayOutcome::Watch};
    ASSERT_TRUE(Click(std::string(kPanel) + "/Card/BtnRewards/BtnX3"));
    Seconds(1);
    EXPECT_EQ(Coins(), "3,000");
    EXPECT_EQ(Gems(), "24");
    Restart();
    gm->GoToTournamentMode();
    Frames(1);
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(Coins(), "3,000");
    EXPECT_EQ(Gems(), "24");
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Card/BtnRewards"));
    EXPECT_TRUE(Shown(std::string(kPanel) + "/Card/BtnAfterAds"));

    // Escape claims it, once; the next Escape goes back a view.
    Press(ae::Key::Escape);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(db->player()->coins, coins0 + 3000);
    EXPECT_EQ(db->player()->gems, gems0 + 24);
    EXPECT_FALSE(db->HasTournamentPrize());
    EXPECT_EQ(gm->currentView(), "ModeTournament");
    Bracket()->ClaimReward();
    Press(ae::Key::Escape);
    EXPECT_EQ(gm->currentView(), "SelectModes");
    EXPECT_EQ(db->player()->coins, coins0 + 3000);

    // Afterwards: no prize anywhere, and the tournament tab starts a new one.
    Restart();
    EXPECT_EQ(db->player()->coins, coins0 + 3000);
    EXPECT_EQ(db->player()->gems, gems0 + 24);
    gm->GoToTournamentMode();
    Frames(1);
    EXPECT_EQ(gm->currentView(), "ChooseSingleHero");
    gm->ShowTournamentModeView();
    Frames(1);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(db->player()->inTournament);
    EXPECT_EQ(Title(), "Knockout");
}

// A stop of the game at any commit, while the won final is processed or while its prize is
// claimed: the final is either still to be processed or over with its prize owed and counted;
// the prize is either still owed or paid, coins and gems both, and gone.
TEST_F(TournamentPrize, AStopAtAnyCommitLeavesTheFinalAndItsClaimWhole) {
    struct Held {
        bool in = false, owed = false;
        int state = 0, coins = 0, gems = 0, completed = 0;
        bool operator==(const Held&) const = default;
    };
    auto held = [&] {
        return Held{db->player()->inTournament, db->HasTournamentPrize(), db->player()->tournamentState,
                    db->player()->coins, db->player()->gems, DbQuest::Instance()->nCompleteTournament};
    };
    const std::string file = dataDir + "/prefs.db";
    auto openSave = [&](bool fresh) {
        world.reset();
        ae::Prefs::Set(nullptr);
        if (fresh)
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
        ae::Prefs::Set(ae::PrefStore::OpenFile(file));
    };
    // The final won (and, with claim, its prize claimed) with the commits from failFrom on failing,
    // then the game started again; what the save held before and holds after.
    auto run = [&](bool claim, int failFrom, Held& before, Held& after) {
        commit_faults::Install();
        openSave(true);
        Start();
        CloseStartPrompts();
        std::shared_ptr<EntityTournament> t;
        if (claim) {
            WinFinal(LevelOfDifficult::Normal);
            EXPECT_TRUE(Shown(kPanel));
        } else {
            t = std::make_shared<EntityTournament>(db->RandomHeroesForTournament(), LevelOfDifficult::Normal);
            t->SaveStartTournamentData();
            for (int n : {8, 4, 2}) t->UpdateBattleResults(std::vector<int>(static_cast<std::size_t>(n), 1));
        }
        before = held();
        failFrom ? commit_faults::FailFrom(failFrom) : commit_faults::Count();
        if (claim) {
            EXPECT_TRUE(Click(std::string(kPanel) + "/Card/BtnRewards/BtnClaim"));
        } else {
            db->aiTournamentLvl = LevelOfDifficult::Normal;
            db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Tournament, t->heroIds[0], t->heroIds[8],
                                                                LevelOfDifficult::Normal);
            db->battleInfo->result = BattleResult::Win;
            db->gmView = GMView::TournamentView;
            Reopen();
        }
        const int commits = commit_faults::Counted();
        commit_faults::Off();
        openSave(false);
        Restart();
        after = held();
        return commits;
    };
    for (bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claim" : "final");
        Held before, done;
        const int commits = run(claim, 0, before, done);
        ASSERT_GT(commits, 0);
        if (claim) {
            EXPECT_EQ(done.coins, before.coins + 1000);
            EXPECT_EQ(done.gems, before.gems + 8);
            EXPECT_FALSE(done.owed);
        } else {
            EXPECT_TRUE(done.owed);
            EXPECT_FALSE(done.in);
            EXPECT_EQ(done.state, static_cast<int>(TournamentState::End));
            EXPECT_EQ(done.completed, before.completed + 1);
        }
        for (int n = 1; n <= commits + 1; ++n) {
            SCOPED_TRACE("stopped before commit " + std::to_string(n) + " of " + std::to_string(commits));
            Held b, a;
            run(claim, n, b, a);
            // Either as before (the start-up's own writes aside) or as when nothing failed.
            Held asBefore = b, asDone = done;
            asDone.coins += b.coins - before.coins;
            asDone.gems += b.gems - before.gems;
            EXPECT_TRUE(a == asBefore || a == asDone)
                << "in " << a.in << " owed " << a.owed << " state " << a.state << " coins " << a.coins << " gems "
                << a.gems << " completed " << a.completed;
        }
    }
}

// A saved prize read back: a difficulty, or nothing; anything else logged and taken as the
// nearest of them.
TEST_F(TournamentPrize, ASavedPrizeIsReadDefensively) {
    struct Case {
        const char* name;
        std::function<void()> save;
        bool owed;
        const char* coins;
        bool logged;
    };
    const Case cases[] = {
        {"hard", [] { ae::Prefs::Get().SetInt("tournamentPrize", 2); }, true, "1,600", false},
        {"tripled easy", [] { ae::Prefs::Get().SetInt("tournamentPrize", 0); ae::Prefs::Get().SetInt("tournamentPrizeX3", 1); }, true, "1,500", false},
        {"past the hardest", [] { ae::Prefs::Get().SetInt("tournamentPrize", 9); }, true, "2,400", true},
        {"below none", [] { ae::Prefs::Get().SetInt("tournamentPrize", -7); }, false, "", true},
        {"not a number", [] { ae::Prefs::Get().SetString("tournamentPrize", "lots"); }, false, "", true},
        {"tripled, no prize", [] { ae::Prefs::Get().SetInt("tournamentPrizeX3", 1); }, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        Start();
        c.save();
        const auto warns = ae::Log::Count(ae::LogLevel::Warn);
        Restart();
        EXPECT_EQ(db->HasTournamentPrize(), c.owed);
        EXPECT_EQ(ae::Log::Count(ae::LogLevel::Warn) > warns, c.logged);
        gm->GoToTournamentMode();
        Frames(1);
        EXPECT_EQ(Shown(kPanel), c.owed);
        if (c.owed) { EXPECT_EQ(Coins(), c.coins); }
    }
}

}  // namespace
}  // namespace menu_test
