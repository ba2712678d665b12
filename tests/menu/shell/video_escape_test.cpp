// Escape and Back while a rewarded video plays, in every flow that shows one: the local network's
// video panel is on screen, as under a window. Escape closes the video alone (a skip when it is not
// over yet); Back and Enter reach nothing under it; the view and the panels beneath stay as they
// were; a watched reward is paid once, a skipped one never.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "data/db.h"
#include "engine/core/app_options.h"
#include "engine/device/video_panel.h"
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"
#include "menu/meta/boosts/panel_fight_booster_versus_ctrl.h"
#include "menu/meta_fixture.h"
#include "menu/modes/tournament/panel_tournament_win_ctrl.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/modes/versus/versus_element_ctrl.h"
#include "menu/modes/versus/versus_hero_scroller.h"
#include "menu/modes/tournament/tournament_ctrl.h"
#include "menu/rewards/panel_effect_ctrl.h"

namespace menu_test {
namespace {

namespace ui = ae::ui;

int Digits(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) n = n * 10 + (c - '0');
    return n;
}

class VideoEscape : public MetaTest {
protected:
    static constexpr float kVideoSeconds = 1.f;

    void SetUp() override {
        MetaTest::SetUp();
        // The local network: its video panel, filled at once, one second long.
        ae::AdsConfig config;
        config.loadLatency = 0;
        config.videoSeconds = kVideoSeconds;
        ae::AdNetworks::SetPrimary(
            std::make_unique<ae::PrimaryAdNetwork>(std::make_unique<ae::LocalVideoSource>(config)));
        video = nullptr;
    }

    // The view and the panels open over i
    std::string Beneath() const {
        std::string s = gm->currentView();
        for (ae::Transform* t : gm->panelsRoot->transform()->children())
            if (t->gameObject()->activeSelf() && t->gameObject() != gm->panelEffect->gameObject())
                s += " + " + t->gameObject()->name;
        return s;
    }
    std::string Text(const std::string& path) const {
        auto* l = ui::Find<ae::UILabel>(canvas, path);
        return l ? l->text : "<none>";
    }
    // A locked hero unlocked by several videos (outside the day's trial, which the versus grid
    // opens by its own video), or -1.
    int LockedVideoHero(bool outsideTrial) const {
        for (auto& u : db->GetLockHeroes()) {
            const bool trial = std::find(db->trialHeroes.begin(), db->trialHeroes.end(), u->id) != db->trialHeroes.end();
            if (u->type == UnlockType::Video && u->price > 1 && !(outsideTrial && trial)) return u->id;
        }
        return -1;
    }
    bool WaitForVideo() {
        for (int i = 0; i < 30 && !ae::VideoPanel::Current(); ++i) Frames(1);
        return ae::VideoPanel::Current() != nullptr;
    }

    // A final won at Normal, the menu back on its bracket with the prize panel.
    void WinFinal() {
        auto t = std::make_shared<EntityTournament>(db->RandomHeroesForTournament(), LevelOfDifficult::Normal);
        t->SaveStartTournamentData();
        for (int n : {8, 4, 2}) t->UpdateBattleResults(std::vector<int>(static_cast<std::size_t>(n), 1));
        db->aiTournamentLvl = LevelOfDifficult::Normal;
        db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Tournament, t->heroIds[0], t->heroIds[8],
                                                            LevelOfDifficult::Normal);
        db->battleInfo->result = BattleResult::Win;
        db->gmView = GMView::TournamentView;
        Reopen();
        gm->HidePanelDaily();
        gm->HidePanelLuckyWheel();
    }
};

struct Flow {
    const char* name;
    std::function<void()> open;  // from the main view to the video's button
    const char* button;                      // asks for the video
    std::function<int()> measure;
    int paid;  // measure's change once the video was watched
};

TEST_F(VideoEscape, EscapeAndBackActOnTheVideoAloneAndTheRewardIsPaidOnceWhenWatched) {
    static int videoHero = -1;
    const Flow flows[] = {
        {"shop minutes pack", [this] {
             gm->SetShopViewIdx(1);
             gm->ShowShopView(1);
         },
         "Views/Store/Body/Content/Coin/CoinVideo/BtnObj/Btn", [this] { return db->player()->coins; },
         200},
        {"shop hours pack", [this] {
             gm->SetShopViewIdx(2);
             gm->ShowShopView(2);
         },
         "Views/Store/Body/Content/Gem/GemHour/BtnObj/Btn", [this] { return db->player()->gems; }, 15},
        {"wheel video spin", [this] { gm->ShowPanelLuckyWheel(); },
         "Panels/PanelLuckyWheel/View/Card/Right/Spins/BtnSpinVideo",
         [this] { return db->player()->nSpin; }, 1},
        {"login gift tripled",
         [this] {
             now = now.AddDays(1);
             Reopen();
             ASSERT_TRUE(Click("Panels/PanelDaily/View/Body/Card/BtnClaim"));
         },
         "Panels/PanelDaily/PanelClaim/Card/Btns/BtnAds",
         [this] { return Digits(Text("Panels/PanelDaily/PanelClaim/Card/ItemCoin/Amount")); }, 2000},
        {"boost",
         [this] {
             gm->ShowVersusModeView();
             Frames(1);
             PanelFightBoosterVersusCtrl::Instance->Show();
         },
         "Panels/PanelBoost/Card/Ki/BtnBoost", [this] { return db->battleBoosts.boostKi ? 1 : 0; }, 1},
        {"bracket x3", [this] { WinFinal(); }, "Panels/PanelTournamentWin/Card/BtnRewards/BtnX3",
         [this] { return Digits(Text("Panels/PanelTournamentWin/Card/CoinTxt")); }, 2000},
        {"hero unlocked by video",
         [this] {
             gm->ShowView("Heroes");
             Frames(1);
             for (auto& u : db->GetLockHeroes())
                 if (u->type == UnlockType::Video && u->price > 1) {
                     videoHero = u->id;
                     break;
                 }
             ASSERT_GE(videoHero, 0);
             HeroesViewCtrl* v = HeroesViewCtrl::Instance.get();
             ASSERT_TRUE(ui::Click(v->heroesScroller->ElementOf(videoHero)->gameObject(), ""));
         },
         "Views/Heroes/UnlockStatus/Buttons/BtnUnlockVideo",
         [this] { return db->GetUnlockHeroStatus(videoHero)->progress; }, 1},
        {"hero unlocked by video in the chooser",
         [this] {
             gm->GoToTrainingMode();
             Frames(1);
             videoHero = LockedVideoHero(false);
             ASSERT_GE(videoHero, 0);
             ASSERT_TRUE(ui::Click(ChooseSingleHeroCtrl::Instance->heroScroller->ElementOf(videoHero)->gameObject(), ""));
         },
         "Views/ChooseSingleHero/UnlockStatus/Buttons/BtnUnlockVideo",
         [this] { return db->GetUnlockHeroStatus(videoHero)->progress; }, 1},
        // The unlock panel stays open over the versus grid.
        {"hero unlocked by video on the versus panel",
         [this] {
             gm->GoToVersusMode();
             Frames(1);
             videoHero = LockedVideoHero(true);
             ASSERT_GE(videoHero, 0);
             ASSERT_TRUE(ui::Click(ModeVersus::Instance->heroScroller->ElementOf(videoHero)->gameObject(), ""));
             ASSERT_TRUE(Shown("Panels/PanelVersusUnlock"));
         },
         "Panels/PanelVersusUnlock/Card/UnlockStatus/Buttons/BtnUnlockVideo",
         [this] { return db->GetUnlockHeroStatus(videoHero)->progress; }, 1},
    };
    for (const Flow& f : flows) {
        for (bool watch : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (watch ? ": watched" : ": skipped by Escape"));
            StartWithVideos();
            f.open();
            Frames(2);
            const std::string beneath = Beneath();
            const int before = f.measure();
            ASSERT_TRUE(Click(f.button));
            ASSERT_TRUE(WaitForVideo());
            EXPECT_FALSE(ae::AppOptions::Get().escapeQuits);
            if (watch) {
                // Back, where it shows, and Enter reach nothing under the video.
                EXPECT_FALSE(Tap("TopBar/BtnBack"));
                Press(ae::Key::Enter);
                EXPECT_EQ(Beneath(), beneath);
                Seconds(kVideoSeconds + 0.2f);
                ASSERT_TRUE(ae::VideoPanel::Current());
                EXPECT_TRUE(ae::VideoPanel::Current()->watched());
            } else {
                Seconds(kVideoSeconds * 0.4f);
            }
            // Escape closes the video as its close button would, and nothing else.
            // Beneath, only a panel showing the reward may have opened.
            auto unchanged = [&] {
                const std::string now = Beneath();
                EXPECT_EQ(now.substr(0, beneath.size()), beneath);
                if (!watch) { EXPECT_EQ(now, beneath); }
            };
            Press(ae::Key::Escape);
            EXPECT_FALSE(ae::VideoPanel::Current());
            unchanged();
            EXPECT_FALSE(ae::AppOptions::Get().escapeQuits);
            SettleVideo();
            Seconds(6);  // a wheel spin lands
            EXPECT_EQ(f.measure() - before, watch ? f.paid : 0);
            unchanged();
            world.reset();
        }
    }
}

}  // namespace
}  // namespace menu_test
