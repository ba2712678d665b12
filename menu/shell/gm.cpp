/*
 * Runs the menu scene around one GM held in Instance. Awake claims that slot, installs the hooks
 * through which the game state and the shop reach the menu, and then brings up the services and
 * the game state; OnEnable reopens the view Db asks for and runs the start-up prompts. Views are
 * switched by node name through myGraph, and panels by activating their objects. Each battle mode
 * builds a record inside Launch, which stores it in Db before LoadGamePlay starts the scene load,
 * and launching_ blocks a second start.
 */
#include "menu/shell/gm.h"

#include "data/db.h"
#include "data/db_hooks.h"
#include "data/db_quest.h"
#include "data/event_collect_ctrl.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/clock.h"
#include "engine/device/log_viewer.h"
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/meta/quests/achievements_view_ctrl.h"
#include "menu/meta/quests/daily_quests_view_ctrl.h"
#include "menu/meta/shop/shop_ctrl.h"
#include "menu/meta/wheel/lucky_wheel_ctrl.h"
#include "menu/modes/story/story_controller_v2.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/rewards/panel_effect_ctrl.h"
#include "menu/rewards/panel_notify_ctrl.h"
#include "menu/rewards/panel_receive_items_ctrl.h"
#include "menu/shell/main_ctrl.h"
#include "menu/shell/panel_escape.h"
#include "services/g_boot.h"
#include "services/qb_fps.h"
#include "services/qb_interface.h"
#include "services/store_menu_hooks.h"

namespace {

// Callers test the result for null, so a missing Db skips their work instead of being brought up,
// as Db::Instance() does in Awake.
Db* ExistingDb() { return ae::FindObjectOfType<Db>(true); }

// The hooks look up GM::Instance when they are called and capture no pointer, so a call after the
// menu has gone does nothing.
void InstallHooks() {
    auto& db = DbHooks::Get();
    db.startMenu = [] {
        GM* gm = GM::Instance.get();
        // The first flag makes this a one-time start: later calls return here, and neither the
        // prompts nor the main view are initialised again through this hook.
        if (!gm || !gm->first) return;
        gm->first = false;
        gm->Init();
        if (gm->mainViewCtrl) gm->mainViewCtrl->Init();
    };
    db.redrawDailyQuests = [] {
        if (GM* gm = GM::Instance.get())
            if (gm->questViewCtrl) gm->questViewCtrl->Init();
    };
    db.redrawAchievements = [] {
        if (GM* gm = GM::Instance.get())
            if (gm->achievementsViewCtrl) gm->achievementsViewCtrl->Init();
    };
    auto& store = StoreMenuHooks::Get();
    store.showReceiveRewardCoin = [](int coins) {
        if (GM* gm = GM::Instance.get()) gm->ShowReceiveRewardCoin(coins);
    };
    store.showReceiveRewardGem = [](int gems) {
        if (GM* gm = GM::Instance.get()) gm->ShowReceiveRewardGem(gems);
    };
    store.showWatchVideoSuccess = [](const std::string& content) {
        if (GM* gm = GM::Instance.get()) gm->ShowWatchVideoSuccessPanel(content);
    };
}

// Empty hooks tell the game state and the shop that no menu is open.
void RemoveHooks() {
    auto& db = DbHooks::Get();
    db.startMenu = nullptr;
    db.redrawDailyQuests = nullptr;
    db.redrawAchievements = nullptr;
    StoreMenuHooks::Get() = StoreMenuHooks{};
}

}  // namespace

// ---------------------------------------------------------------- life

void GM::Awake() {
    // A second GM leaves Instance and the hooks with the first one, then switches itself off and
    // is destroyed at the end of Awake.
    const bool duplicate = Instance && Instance.get() != this;
    if (!duplicate) {
        Instance = this;
        // The hooks must be in place before Db is brought up below, so that startMenu can already
        // be reached when loading finishes.
        InstallHooks();
    }
    CreateServices();
    // Started without the boot scene, the menu brings the game state up itself.
    Db::Instance();
    DbQuest::Instance();
    if (duplicate) {
        ae::GameObject* go = gameObject();
        go->SetActive(false);
        ae::Destroy(go);
    }
}

void GM::CreateServices() {
    // The hub outlives scene changes, so a later visit to the menu finds it here and makes no
    // second set of services.
    if (ae::FindObjectOfType<QB_Interface>(true)) return;
    ae::GameObject* reporter = ae::GameObject::Create("reporter");
    reporter->AddComponent<ae::LogViewer>();
    reporter->SetActive(false);  // shown by the developer mode
    ae::DontDestroyOnLoad(reporter);
    ae::GameObject* hubObject = ae::GameObject::Create("interface");
    hubObject->AddComponent<QB_FPS>()->SetEnabled(false);
    QB_Interface* hub = hubObject->AddComponent<QB_Interface>();
    hub->reporter = reporter;
    ae::DontDestroyOnLoad(hubObject);
}

void GM::OnDestroy() {
    // A duplicate being destroyed must not take the hooks away from the live GM. An Instance that
    // already reads as empty counts as this one's own, so the hooks still go.
    if (!Instance || Instance.get() == this) RemoveHooks();
}

void GM::OnEnable() {
    // A duplicate is not the Instance and stops here, before it could switch views or open
    // prompts.
    if (Instance.get() != this) return;
    // A changed time scale from before the menu would otherwise carry on here and stretch or
    // shorten its timed waits.
    ae::Time::SetTimeScale(1);
    Db* db = ExistingDb();
    if (db && db->gmView != GMView::MainView) ShowMenuView(db->gmView);
    Init();
}

void GM::ShowMenuView(GMView view) {
    // The main view is hidden first because another view takes its place. OnEnable calls this only
    // for views other than MainView, so that case has nothing to do.
    if (mainViewCtrl) mainViewCtrl->gameObject()->SetActive(false);
    switch (view) {
        case GMView::StoryView: ShowStoryModeView(); break;
        case GMView::TournamentView: ShowTournamentModeView(); break;
        case GMView::VersusView: ShowVersusModeView(); break;
        case GMView::MainView: break;
    }
}

// ---------------------------------------------------------------- start-up prompts

void GM::Init() {
    Db* db = ExistingDb();
    // This gates all the prompts: while Db is not loaded, or once the reward day is 7 or more, the
    // wheel and the rate dialog are not considered either.
    if (!db || !db->loadDbSuccess() || db->rewardDay() > 6) return;
    // A recorded date equal to today's means no login reward is due, and the run goes straight on
    // to the wheel. On another date, day -1 is recorded and ends the run, while days 0 to 6 open
    // the panel and carry on.
    if (db->rewardDateStr() != ae::Clock::ShortDateToday()) {
        if (db->rewardDay() == -1) {
            db->SetDailyRewardDay();  // the first entry only records the day
            return;
        }
        ShowPanelDaily();
        if (panelDaily) panelDaily->ShowReward(db->rewardDay());
    }
    QB_Interface* hub = QB_Interface::Current();
    // The page id is a one-time request: it is reset to 0 after the wheel is shown, so the next
    // Init does not open it again.
    if (hub && hub->first_page_id == 1) {
        ShowPanelLuckyWheel();
        hub->first_page_id = 0;
    }
    // The rate count needs the hub; without one there is nothing to rate.
    if (hub && !hub->rated && db->showRated == 1) {
        hub->ShowRateUsDialog();
        db->UpdateShowRateCount();
    }
}

// ---------------------------------------------------------------- navigation

bool GM::ShowView(const std::string& node) {
    if (!myGraph) {
        ae::Log::Warn(ae::Str("GM: no view graph to show \"", node, "\""));
        return false;
    }
    return myGraph->Show(node);
}

const std::string& GM::currentView() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::string none;
    return myGraph ? myGraph->current() : none;
}

void GM::ShowMainView() { ShowView(kMainViewName); }
void GM::ShowSelectModesView() { ShowView(modesViewName); }

void GM::ShowStoryModeView() {
    // The mode is set before the view is shown and stays set even when ShowView finds no graph or
    // node.
    gameModeSelected = GameMode::Story;
    ShowView(storyViewName);
}

void GM::ShowVersusModeView() {
    gameModeSelected = GameMode::Versus;
    ShowView(versusViewName);
}

void GM::GoToVersusMode() {
    HidePanelMode();
    ShowVersusModeView();
}

void GM::ShowTournamentModeView() {
    gameModeSelected = GameMode::Tournament;
    ShowView(tournamentViewName);
}

void GM::GoToTournamentMode() {
    // The mode panel is closed explicitly, since ShowView only changes the node in the graph and
    // leaves panels alone.
    HidePanelMode();
    gameModeSelected = GameMode::Tournament;
    Db* db = ExistingDb();
    // A won final's prize still owed leads back to its bracket, as a tournament in progress does.
    const bool open = db && db->loadDbSuccess() && db->player() && (db->player()->inTournament || db->HasTournamentPrize());
    ShowView(open ? tournamentViewName : chooseSingleHeroViewName);
}

void GM::GoToTrainingMode() {
    HidePanelMode();
    gameModeSelected = GameMode::Training;
    ShowView(chooseSingleHeroViewName);
}

void GM::ShowSelectSingleHeroView() { ShowView(chooseSingleHeroViewName); }
void GM::ShowLoadSceneView() { ShowView(loadSceneViewName); }

void GM::ShowShopView(int index) {
    // The tab index is handed over before the store is shown, so it is already set when the view
    // opens. Without a ShopCtrl instance the store still opens, but the index is dropped.
    if (ShopCtrl* shop = ShopCtrl::Instance.get()) shop->viewIdx = index;
    ShowView(kStoreViewName);
}

ae::Routine GM::ShowStoryModeView(float delay) {
    co_await ae::Wait(delay);
    ShowStoryModeView();
}

ae::Routine GM::ShowTournamentModeView(float delay) {
    co_await ae::Wait(delay);
    ShowTournamentModeView();
}

void GM::SelectTournamentHeroId() {
    Db* db = ExistingDb();
    ChooseSingleHeroCtrl* chooser = ChooseSingleHeroCtrl::Instance.get();
    if (db && chooser) db->SaveTournamentHero(chooser->selectedHeroId);
    // The bracket view follows after 0.1 s whether or not a hero could be saved.
    StartCoroutine(ShowTournamentModeView(0.1f));
}

// ---------------------------------------------------------------- panels

void GM::SetPanel(ae::GameObject* panel, bool on) {
    if (panel) panel->SetActive(on);
}

ae::GameObject* GM::ReceivePanelObject() const { return panelReceive ? panelReceive->gameObject() : nullptr; }
ae::GameObject* GM::NotifyPanelObject() const { return panelNotify ? panelNotify->gameObject() : nullptr; }

void GM::ShowPanelSetting() { SetPanel(panelSetting.get(), true); }
void GM::HidePanelSetting() { SetPanel(panelSetting.get(), false); }
void GM::ShowPanelControl() { SetPanel(panelControl.get(), true); }
void GM::HidePanelControl() { SetPanel(panelControl.get(), false); }
void GM::ShowPanelMode() { SetPanel(panelMode.get(), true); }
void GM::HidePanelMode() { SetPanel(panelMode.get(), false); }
void GM::ShowPanelQA() { SetPanel(panelQAObj.get(), true); }
void GM::HidePanelQA() { SetPanel(panelQAObj.get(), false); }
void GM::ShowPanelLuckyWheel() { SetPanel(panelWheelCtrl ? panelWheelCtrl->gameObject() : nullptr, true); }
void GM::HidePanelLuckyWheel() { SetPanel(panelWheelCtrl ? panelWheelCtrl->gameObject() : nullptr, false); }
void GM::ShowPanelDaily() { SetPanel(panelDaily ? panelDaily->gameObject() : nullptr, true); }
void GM::HidePanelDaily() { SetPanel(panelDaily ? panelDaily->gameObject() : nullptr, false); }
void GM::ShowPanelReceiveReward() { SetPanel(ReceivePanelObject(), true); }
void GM::HidePanelReceiveReward() { SetPanel(ReceivePanelObject(), false); }
void GM::HidePanelNotify() { SetPanel(NotifyPanelObject(), false); }

bool GM::CloseTopPanel() {
    if (!panelsRoot) return false;
    const auto& children = panelsRoot->transform()->children();
    // Children are drawn in order, so walking backwards meets the topmost panel first. With
    // settings open, the daily panel closed and the effect panel active on top, the last two are
    // skipped and settings closes.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        ae::GameObject* panel = (*it)->gameObject();
        // The effect panel is passed over because CollectEffect hides it by itself; counting it
        // would use up an Escape without closing anything the player opened.
        if (!panel->activeSelf() || (panelEffect && panel == panelEffect->gameObject())) continue;
        // A panel's own onEscape replaces the default closing. The method then returns true even
        // if that handler leaves the panel open, so Escape does not also go back a view.
        if (auto* escape = panel->GetComponent<PanelEscape>(); escape && escape->onEscape) {
            escape->onEscape();
        } else if (panel == ReceivePanelObject()) {
            // Leaving the received items takes them, as their confirm does.
            panelReceive->ReceiveRewards();
            // Taking the rewards may already have closed the panel or left it open; only the
            // second case needs hiding.
            if (panel->activeSelf()) HidePanelReceiveReward();
        } else {
            panel->SetActive(false);
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- notices and received items

void GM::ShowWatchVideoSuccessPanel(const std::string& content) {
    // All notices share this one panel: it is activated first and then given its text, so a newer
    // notice replaces the one on show.
    SetPanel(NotifyPanelObject(), true);
    if (panelNotify) panelNotify->SetWatchVideoNotify(content);
}

void GM::ShowPanelUnlockHeroFailed() {
    SetPanel(NotifyPanelObject(), true);
    if (panelNotify) panelNotify->SetUnlockHeroFailed();
}

void GM::ShowPanelUnlockHeroSuccess(const std::string& content) {
    SetPanel(NotifyPanelObject(), true);
    if (panelNotify) panelNotify->SetUnlockHeroSuccess(content);
}

void GM::ShowPanelClaimQuest(const std::string& content) {
    SetPanel(NotifyPanelObject(), true);
    if (panelNotify) panelNotify->SetClaimDailyQuest(content);
}

void GM::ShowReceiveRewardCoin(int coins) {
    ShowPanelReceiveReward();
    if (panelReceive) panelReceive->ShowRewardCoins(coins);
}

void GM::ShowReceiveRewardGem(int gems) {
    ShowPanelReceiveReward();
    if (panelReceive) panelReceive->ShowRewardGems(gems);
}

void GM::ShowReceiveRewardCoinsAndGems(int coins, int gems) {
    ShowPanelReceiveReward();
    if (panelReceive) panelReceive->ShowRewardCoinAndGem(coins, gems);
}

void GM::ShowReceiveRewardHero(int heroId) {
    ShowPanelReceiveReward();
    if (panelReceive) panelReceive->ShowRewardHero(heroId);
}

void GM::ShowReceiveRewardCoinWithContent(int coins, const std::string& content) {
    ShowPanelReceiveReward();
    if (panelReceive) panelReceive->ShowRewardCoinsWithContent(coins, content);
}

// ---------------------------------------------------------------- collect effects

void GM::LaunchAddCoinsEffect(ae::Transform* coinTrans) {
    // Without the effect panel nothing starts, not even the coroutine, so the counters get no
    // change event from here.
    if (!panelEffect) return;
    panelEffect->gameObject()->SetActive(true);
    panelEffect->PlayCoinEffect(coinTrans);
    StartCoroutine(CollectEffect(true, false));
}

void GM::LaunchAddGemsEffect(ae::Transform* gemTrans) {
    if (!panelEffect) return;
    panelEffect->gameObject()->SetActive(true);
    panelEffect->PlayGemEffect(gemTrans);
    StartCoroutine(CollectEffect(false, true));
}

void GM::LaunchAddCoinsAndGemsEffect(ae::Transform* coinTrans, ae::Transform* gemTrans) {
    if (!panelEffect) return;
    panelEffect->gameObject()->SetActive(true);
    panelEffect->PlayCoinEffect(coinTrans);
    panelEffect->PlayGemEffect(gemTrans);
    StartCoroutine(CollectEffect(true, true));
}

ae::Routine GM::CollectEffect(bool coins, bool gems) {
    co_await ae::Wait(kEffectEventDelay);
    // Db is looked up after the wait, so the counters receive the balance as it is now, including
    // anything credited during the half second.
    Db* db = ExistingDb();
    auto* events = GetComponent<EventCollectCtrl>();
    if (events && db && db->player()) {
        if (coins) events->CreateCoinChangeEvent(db->player()->coins);
        if (gems) events->CreateGemsChangeEvent(db->player()->gems);
    }
    co_await ae::Wait(kEffectHideDelay);
    // Runs 1.5 s after the launch in total, even when no event could be sent, so the panel does
    // not stay up. The Ref is tested again because the panel may have gone during the waits.
    if (panelEffect) panelEffect->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- battle launch

void GM::Launch(const char* what, const std::function<std::shared_ptr<EntityBattleInfo>(Db&)>& make) {
    // The check comes before make runs, so a repeated tap cannot replace the record of a battle
    // that is already loading.
    if (launching_) {
        ae::Log::Info(ae::Str("GM: ", what, " ignored; a battle is already being launched"));
        return;
    }
    Db* db = ExistingDb();
    if (!db || !db->loadDbSuccess()) {
        ae::Log::Warn(ae::Str("GM: ", what, " before the game state is loaded; nothing launched"));
        return;
    }
    auto info = make(*db);
    // An empty result leaves Db's previous record and launching_ untouched, so the player can try
    // again.
    if (!info) return;
    // The record must be in Db before the load starts, since it is the hand-over to the battle.
    db->battleInfo = std::move(info);
    LoadGamePlay();
}

void GM::LoadVersusGamePlay() {
    Launch("versus launch", [](Db& db) {
        ModeVersus* versus = ModeVersus::Instance.get();
        // An id of -1 means that side has no choice yet. With player 3 and opponent -1, only the
        // opponent is drawn, repeatedly until it differs from 3; with both at -1 a pair is drawn;
        // two chosen ids are used as they are.
        int p = versus ? versus->playerHeroId : -1, e = versus ? versus->comHeroId : -1;
        // A redraw gives up after many equal draws (only with a single unlocked hero).
        auto redraw = [&db](int other) {
            int id = db.GetRandomUnlockedHeroId();
            for (int i = 0; id == other && i < 1000; ++i) id = db.GetRandomUnlockedHeroId();
            return id;
        };
        if (p == -1 && e == -1) {
            auto ids = db.GetRandomVersusHeroIds();
            p = ids[0];
            e = ids[1];
        } else if (e == -1) {
            e = redraw(p);
        } else if (p == -1) {
            p = redraw(e);
        }
        db.SetBattleInfo(GameMode::Versus, p, e, db.aiVersusLvl);
        // This shares the record that Db holds, so the trial flag set next lands on that record,
        // and Launch stores the same pointer again.
        auto info = db.battleInfo;
        info->trial = versus && (versus->playerTrial || versus->comTrial);
        return info;
    });
}

void GM::LoadStoryGamePlay() {
    Launch("story launch", [](Db& db) {
        StoryControllerV2* story = StoryControllerV2::Instance.get();
        // An open story screen decides the state and level; without one, Db's current progress is
        // used.
        const int state = story ? story->selectedStateId : db.GetCurrentStoryState();
        const int level = story ? story->selectedLevel : db.GetCurrentStoryLvl();
        const int hero = db.GetStoryHero();
        auto record = db.GetUnlockHeroStatus(hero);
        if (!record || !record->status) {
            ae::Log::Warn(ae::Str("GM: story hero ", hero, " is locked; no story fight launched"));
            // Both returns of this lambda must have the same type for it to be deduced, hence an
            // empty shared_ptr and not nullptr.
            return std::shared_ptr<EntityBattleInfo>();
        }
        return std::make_shared<EntityBattleInfo>(GameMode::Story, hero, state, level,
                                                  LevelOfDifficult::Normal);
    });
}

void GM::LoadTournamentGamePlay() {
    Launch("tournament launch", [](Db& db) -> std::shared_ptr<EntityBattleInfo> {
        if (!db.tournamentData) {
            ae::Log::Warn("GM: no tournament bracket to launch");
            return nullptr;
        }
        std::vector<int> pair = db.tournamentData->GetCurrentBattleOfPlayer();
        // The record needs two hero ids, the first for the player's side, so a shorter answer must
        // be caught before indexing.
        if (pair.size() < 2) {
            ae::Log::Warn("GM: the tournament bracket has no current battle");
            return nullptr;
        }
        return std::make_shared<EntityBattleInfo>(GameMode::Tournament, pair[0], pair[1], db.aiTournamentLvl);
    });
}

void GM::LoadTrainingGamePlay() {
    // Copied into a local because the lambda captures no GM. The enemy is drawn without comparing
    // it to this id, so both sides may be the same hero.
    const int player = selectHeroId;
    Launch("training launch", [player](Db& db) {
        const int enemy = db.GetRandomOkHeroId();
        return std::make_shared<EntityBattleInfo>(GameMode::Training, player, enemy, LevelOfDifficult::Easy);
    });
}

void GM::LoadGamePlay() {
    // Repeats Launch's check for callers that come here directly. Nothing in this class clears the
    // flag again, so one GM starts at most one battle this way; the next menu visit has a new GM.
    if (launching_) return;
    launching_ = true;
    // The loading view is shown here only when the boot object does the loading.
    if (GBoot::Existing()) ShowLoadSceneView();
    LoadGP();
}

void GM::LoadGP() {
    // The ways to load exclude each other: the boot object comes first, then the scene's own
    // loader, then a direct load. The last two use the same scene index and activation delay.
    if (GBoot* boot = GBoot::Existing()) {
        boot->LoadGamePlay();
        ae::SoundManager::Current().StopAllMusic();
        return;
    }
    if (!sceneLoader) {
        ae::Log::Warn("GM: no scene loader; loading the battle directly");
        ae::World::Current().LoadSceneAsync(kBattleScene, kActivationDelay);
        return;
    }
    // Delay and index are set before Load, which takes no arguments of its own.
    sceneLoader->SetDelay(kActivationDelay);
    sceneLoader->SetIndex(kBattleScene);
    sceneLoader->Load();
}
