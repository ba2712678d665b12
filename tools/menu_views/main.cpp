// menu_views OUT_DIR: every menu view and panel written as OUT_DIR/NN_name.png, for looking at all
// of them in one go. Each shot list runs the menu over a fresh save in memory, started from the
// boot scene (or the menu scene), stepped at a fixed 1/60 s with the clock held at a fixed date.
// Needs a display (xvfb-run when there is none).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/game_scenes.h"
#include "data/db.h"
#include "data/db_quest.h"
#include "data/entity_battle_info.h"
#include "data/lucky_wheel_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/clock.h"
#include "engine/device/dialog.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"
#include "menu/meta/boosts/panel_fight_booster_versus_ctrl.h"
#include "menu/meta/login/panel_daily_reward_ctrl.h"
#include "menu/meta/wheel/lucky_wheel_ctrl.h"
#include "menu/modes/story/story_controller_v2.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/modes/versus/versus_element_ctrl.h"
#include "menu/modes/versus/versus_hero_scroller.h"
#include "menu/shell/gm.h"
#include "services/qb_interface.h"
#include "services/reward_cooldown.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

// One shot list's menu: its world, and the numbered screenshots shared by every list.
struct Run {
    ae::World& world;
    ae::SdlRenderer& renderer;
    const std::string& out;
    int& written;
    ae::DateTime& today;
    Db* db = nullptr;
    GM* gm = nullptr;

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void Shot(const std::string& name) {
        renderer.CaptureNextFrame();
        world.Module<ae::RenderRegistry>().Render(renderer);
        char file[512];
        std::snprintf(file, sizeof file, "%s/%02d_%s.png", out.c_str(), ++written, name.c_str());
        if (!renderer.SaveScreenshot(file)) std::fprintf(stderr, "menu_views: %s not written\n", file);
    }
};

// The versus view's trial panel, a trial hero picked after the day's video, and the unlock panel
// of a locked hero on the opponent's side.
void VersusShots(Run& r, Db* db, ae::GameObject* canvas) {
    auto step = [&](int n) { r.Step(n); };
    auto shot = [&](const std::string& name) { r.Shot(name); };
    ModeVersus* v = ModeVersus::Instance.get();
    if (!v || !v->heroScroller) return;
    auto first = [&](bool trial) -> VersusElementCtrl* {
        for (auto& e : v->heroScroller->elements)
            if (e && !e->unlocked() && e->heroId() >= 0 && e->trial() == trial) return e.get();
        return nullptr;
    };
    VersusElementCtrl* trial = first(true);
    if (trial) {
        trial->OnSelected();
        step(20);
        shot("versus_trial_panel");
        v->HidePanelTrial();
        db->UpdateTrialAdsSuccess();
        v->heroScroller->ReloadData();
        trial->OnSelected();
        step(20);
        shot("versus_trial_pick");
    }
    ae::ui::Click(canvas, "Views/ModeVersus/BtnPick");
    if (VersusElementCtrl* locked = first(false)) {
        locked->OnSelected();
        step(20);
        shot("versus_unlock_panel");
        v->HidePanelUnlock();
    }
    step(5);
}

// The main view, the mode tabs, versus, the story map and its chooser, settings, notices and
// received items.
void MenuShots(Run& r) {
    Db* db = r.db;
    GM* gm = r.gm;
    auto step = [&](int n) { r.Step(n); };
    auto shot = [&](const std::string& name) { r.Shot(name); };
    gm->HidePanelDaily();
    db->AddCoins(1500);
    db->AddGems(30);
    ae::GameObject* canvas = ae::GameObject::Find("MenuCanvas");
    // The counters read the balance when they are enabled.
    ae::GameObject* bar = ae::ui::Find(canvas, "TopBar");
    bar->SetActive(false);
    bar->SetActive(true);
    step(5);
    shot("main");
    ae::ui::Click(canvas, "Views/MainView/BtnPlay");
    step(20);
    shot("modes_versus");
    ae::ui::Click(canvas, "Views/SelectModes/Content/ContentVersus/BtnGo");
    step(20);
    shot("versus");
    VersusShots(r, db, canvas);
    gm->ShowSelectModesView();
    ae::ui::Click(canvas, "Views/SelectModes/Tabs/BtnTournament");
    step(20);
    shot("modes_tournament");
    ae::ui::Click(canvas, "Views/SelectModes/Tabs/BtnStory");
    step(20);
    shot("modes_story");
    // The story map with chapter 0 won up to level 6, then a level's attack panel.
    for (int level = 0; level < 7; ++level) db->SetStoryResult(0, level, 1 + level % 3);
    gm->ShowStoryModeView();
    step(20);
    shot("story");
    if (StoryControllerV2* story = StoryControllerV2::Instance.get()) {
        story->ShowPanelAttack(0, 2);
        step(20);
        shot("story_attack");
        // Its FIGHT: the hero for the level.
        ae::ui::Click(canvas, "Panels/PanelStoryAttack/Card/BtnFight");
        step(20);
        shot("story_chooser");
        gm->ShowMainView();
        step(5);
    }
    gm->ShowPanelSetting();
    step(20);
    shot("settings");
    gm->ShowPanelControl();
    step(20);
    shot("controls");
    gm->HidePanelControl();
    // The developer mode's log viewer over the settings and controls panels.
    if (QB_Interface* hub = QB_Interface::Current()) {
        for (int i = 0; i < 20; ++i) ae::Log::Info("menu_views: a line of the developer's log, number " + std::to_string(i));
        hub->devMode = true;
        hub->CheckDevMode();
        step(5);
        shot("settings_developer");
        gm->ShowPanelControl();
        step(5);
        shot("controls_developer");
        gm->HidePanelControl();
        hub->devMode = false;
        hub->CheckDevMode();
    }
    gm->HidePanelSetting();
    gm->ShowMainView();
    gm->ShowPanelUnlockHeroFailed();
    step(20);
    shot("notice");
    gm->HidePanelNotify();
    db->AddCoins(2500);
    db->AddGems(20);
    gm->ShowReceiveRewardCoinsAndGems(2500, 20);  // credited first, as every caller does
    step(20);
    shot("received");
    ae::ui::Click(canvas, "Panels/PanelReceive/Card/BtnReceive");
    step(20);
    shot("flying");
    step(40);
    shot("counting");
    step(60);
    shot("counted");
    gm->ShowReceiveRewardHero(44);
    step(20);
    shot("received_hero");
    gm->HidePanelReceiveReward();
    gm->LoadVersusGamePlay();
    step(20);
    shot("loading");
}

// The boosts, the login gift on its third day, the wheel, quests and achievements, the shop.
void MetaShots(Run& r) {
    Db* db = r.db;
    GM* gm = r.gm;
    ae::DateTime& today = r.today;
    auto step = [&](int n) { r.Step(n); };
    auto shot = [&](const std::string& name) { r.Shot(name); };
    ae::GameObject* canvas = ae::GameObject::Find("MenuCanvas");
    step(5);

    db->battleBoosts.boostHp = true;
    PanelFightBoosterVersusCtrl::Instance->Show();
    step(20);
    shot("boosts");
    PanelFightBoosterVersusCtrl::Instance->Hide();

    // The login gift: two days taken, the third due (the stored date is not today).
    db->SetDailyRewardDay();
    db->SetDailyRewardDay();
    today = {2024, 6, 13, 18, 0, 0};
    gm->Init();
    step(20);
    shot("login_gift");
    ae::ui::Click(canvas, "Panels/PanelDaily/View/Body/Card/BtnClaim");
    step(20);
    shot("login_claim");
    ae::ui::Click(canvas, "Panels/PanelDaily/PanelClaim/Card/Btns/BtnAds");
    step(90);
    shot("login_video");
    if (ae::GameObject* video = ae::GameObject::Find("RewardedVideoPanel")) {
        step(360);  // watched to its end
        ae::ui::Click(video, "BtnClose");
    }
    for (int i = 0; i < 900 && !ae::ui::Find(canvas, "Panels/PanelDaily/PanelClaim/Card/BtnAfterAds")->activeSelf(); ++i)
        step(1);
    step(20);
    shot("login_tripled");
    ae::ui::Click(canvas, "Panels/PanelDaily/PanelClaim/Card/BtnAfterAds/BtnClaim");
    step(20);
    step(120);

    const std::string wheel = "Panels/PanelLuckyWheel/View/Card/";
    db->player()->nSpin = 27;
    gm->ShowPanelLuckyWheel();
    step(20);
    shot("wheel");
    ae::ui::Click(canvas, wheel + "Right/Spins/BtnSpin");
    step(50);
    shot("wheel_spinning");
    step(400);
    shot("wheel_won");
    gm->HidePanelReceiveReward();
    step(10);
    shot("wheel_cooldown");
    gm->HidePanelLuckyWheel();

    if (DbQuest* dq = ae::FindObjectOfType<DbQuest>(true)) {
        dq->nDailyVersus = 6;
        dq->nDailyTournament = 2;
        for (int i = 0; i < 30; ++i) dq->AddVersusAchievement();
        dq->nSpendCoin = 4200;
    }
    gm->ShowPanelQA();
    step(20);
    shot("achievements");
    ae::ui::Click(canvas, "Panels/PanelQA/Card/BtnQuests");
    step(20);
    shot("quests");
    gm->HidePanelQA();

    const char* tabs[] = {"Package", "Coin", "Gem", "Free"};
    gm->ShowShopView(0);
    for (int i = 0; i < 4; ++i) {
        ae::ui::Click(canvas, std::string("Views/Store/Body/Tabs/Btn") + tabs[i]);
        step(20);
        shot(std::string("shop_") + tabs[i]);
    }
    ae::ui::Click(canvas, "Views/Store/Body/Content/Free/FreeCoins/BtnObj/Btn");
    step(20);
    gm->HidePanelReceiveReward();
    step(30);
    shot("shop_free_claimed");
    // The coin packs waiting after their videos: the countdowns in their buttons.
    cooldown::SaveNext("shopCoinVideo", ae::Clock::SteadyNow().AddSeconds(116));
    cooldown::SaveNext("shopCoinHour", ae::Clock::SteadyNow().AddSeconds(5 * 3600 + 56 * 60 + 33));
    gm->ShowMainView();
    step(2);
    gm->SetShopViewIdx(1);
    gm->ShowShopView(1);
    step(20);
    shot("shop_coin_waiting");
}

// The single-hero chooser, the tournament bracket at its stages and the hero gallery.
void HeroFlowShots(Run& r) {
    Db* db = r.db;
    GM* gm = r.gm;
    auto step = [&](int n) { r.Step(n); };
    auto shot = [&](const std::string& name) { r.Shot(name); };
    while (gm->CloseTopPanel()) {
    }
    db->AddCoins(1500);
    step(5);

    gm->GoToTrainingMode();
    step(20);
    shot("chooser_training");
    if (ChooseSingleHeroCtrl* c = ChooseSingleHeroCtrl::Instance.get()) {
        auto locked = db->GetLockHeroes();
        if (!locked.empty())
            if (SelectHeroElementCtrl* e = c->heroScroller->ElementOf(locked.front()->id)) e->OnSelected();
        c->heroScroller->ScrollToElement(static_cast<int>(c->heroScroller->elements.size()) - 1);
    }
    step(20);
    shot("chooser_locked");
    gm->GoToTournamentMode();
    step(20);
    shot("chooser_tournament");
    // The bracket: drawn, then after a won knockout, a won quarter final and a lost semi final
    // (each as the menu reopens after the battle), then a new one won to the end.
    gm->SelectTournamentHeroId();
    step(20);
    shot("bracket_drawn");
    auto back = [&](bool won) {
        db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Tournament, 0, 1, LevelOfDifficult::Normal);
        db->battleInfo->result = won ? BattleResult::Win : BattleResult::Lost;
        db->gmView = GMView::TournamentView;
        r.world.LoadScene(1);
        step(30);
        gm = GM::Instance.get();
        while (gm->CloseTopPanel()) {
        }
        step(5);
    };
    back(true);
    shot("bracket_quarter");
    back(true);
    shot("bracket_semi");
    back(false);
    shot("bracket_lost");
    gm->ShowSelectModesView();
    step(5);
    gm->ShowTournamentModeView();
    step(20);
    for (int i = 0; i < 3; ++i) back(true);
    shot("bracket_final");
    db->battleInfo->result = BattleResult::Win;
    db->gmView = GMView::TournamentView;
    r.world.LoadScene(1);
    step(30);
    shot("bracket_won_reward");
    gm = GM::Instance.get();
    ae::GameObject* canvas = ae::GameObject::Find("MenuCanvas");
    ae::ui::Click(canvas, "Panels/PanelTournamentWin/Card/BtnRewards/BtnClaim");
    step(90);
    shot("bracket_won");
    // The gallery on its first visit, then on a locked hero.
    gm->ShowView("Heroes");
    step(20);
    shot("gallery");
    if (HeroesViewCtrl* v = HeroesViewCtrl::Instance.get()) {
        auto locked = db->GetLockHeroes();
        if (!locked.empty())
            if (HeroElementCtrl* e = v->heroesScroller->ElementOf(locked.back()->id)) e->OnSelected();
        v->heroesScroller->ScrollToElement(static_cast<int>(v->heroesScroller->elements.size()) - 1);
    }
    step(20);
    shot("gallery_locked");
}

// The first locked hero paid for in the given way.
const EntityUnlock* FirstLocked(Db* db, UnlockType type) {
    for (const auto& u : db->GetLockHeroes())
        if (u && u->type == type) return u.get();
    return nullptr;
}

// The rate dialog, the unlock refused for want of coins and of gems (a new save has none), the
// login gift's seventh day (a hero) and the wheel's milestones claimed.
void PromptShots(Run& r) {
    Db* db = r.db;
    GM* gm = r.gm;
    while (gm->CloseTopPanel()) {
    }
    r.Step(5);
    if (QB_Interface* hub = QB_Interface::Current()) {
        hub->ShowRateUsDialog();
        r.Step(20);
        r.Shot("rate");
        if (ae::TwoButtonDialog* d = ae::TwoButtonDialog::Current()) d->Press(1);
        r.Step(5);
    }
    gm->ShowView("Heroes");
    r.Step(20);
    for (auto [type, name] : {std::pair{UnlockType::Coin, "unlock_no_coins"}, std::pair{UnlockType::Gem, "unlock_no_gems"}}) {
        HeroesViewCtrl* v = HeroesViewCtrl::Instance.get();
        const EntityUnlock* u = FirstLocked(db, type);
        if (!v || !u) continue;
        if (HeroElementCtrl* e = v->heroesScroller->ElementOf(u->id)) e->OnSelected();
        r.Step(10);
        ae::ui::Click(v->gameObject(), type == UnlockType::Coin ? "UnlockStatus/Buttons/BtnUnlockCoin"
                                                                 : "UnlockStatus/Buttons/BtnUnlockGem");
        r.Step(20);
        r.Shot(name);
        gm->HidePanelNotify();
    }
    gm->ShowMainView();
    r.Step(10);

    // Six days taken, the seventh due.
    for (int i = 0; i < 6; ++i) db->SetDailyRewardDay();
    r.today = {2024, 6, 13, 18, 0, 0};
    gm->Init();
    r.Step(20);
    r.Shot("login_day7");
    ae::GameObject* canvas = ae::GameObject::Find("MenuCanvas");
    ae::ui::Click(canvas, "Panels/PanelDaily/View/Body/Card/BtnClaim");
    r.Step(20);
    r.Shot("login_day7_claim");
    ae::ui::Click(canvas, "Panels/PanelDaily/PanelClaim/Card/Btns/BtnOk");
    r.Step(30);
    r.Shot("login_day7_taken");  // the panel closes; the hero is in the gallery
    while (gm->CloseTopPanel()) {
    }

    // Every milestone reached: the first paid in coins, the last in a hero.
    db->player()->nSpin = LuckyWheelData::spinsClaimDatas().back().state + 1;
    gm->ShowPanelLuckyWheel();
    r.Step(20);
    r.Shot("wheel_milestones");
    if (LuckyWheelCtrl* w = gm->panelWheelCtrl.get()) {
        w->ClaimAchievementReward(0);
        r.Step(20);
        r.Shot("wheel_milestone_coins");
        gm->HidePanelReceiveReward();
        w->ClaimAchievementReward(3);
        r.Step(20);
        r.Shot("wheel_milestone_hero");
        gm->HidePanelReceiveReward();
        r.Step(10);
        r.Shot("wheel_milestones_claimed");
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "menu_views";
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "menu_views: no display (try xvfb-run)\n");
        return 1;
    }
    ae::Prefs::SetDataDir(out);  // the services' files
    ae::DateTime today;
    ae::Clock::SetNowOverride([&today] { return today; });
    int written = 0;
    struct List {
        int scene;  // 0 the boot scene, 1 the menu scene
        void (*shots)(Run&);
    };
    for (const List& list : {List{0, MenuShots}, List{0, MetaShots}, List{1, HeroFlowShots}, List{0, PromptShots}}) {
        ae::Prefs::Set(ae::PrefStore::OpenMemory());
        today = {2024, 6, 12, 18, 0, 0};
        ae::World world;
        ae::Random::InitState(5);
        world.time.fixedDeltaTime = kFrame;
        RegisterGameScenes(world);
        world.LoadScene(list.scene);
        Run r{world, *renderer, out, written, today};
        for (int i = 0; i < 600 && !GM::Instance; ++i) r.Step(1);
        r.Step(30);
        r.db = ae::FindObjectOfType<Db>(true);
        r.gm = GM::Instance.get();
        if (!r.db || !r.db->loadDbSuccess() || !r.gm) {
            std::fprintf(stderr, "menu_views: the menu did not start\n");
            return 1;
        }
        list.shots(r);
    }
    ae::Clock::SetNowOverride(nullptr);
    std::printf("menu_views: %d screenshots in %s\n", written, out.c_str());
    return 0;
}
