// meta_shot OUT_DIR: the menu started from the boot scene over a save in memory, stepped at a
// fixed 1/60 s: the boosts panel, the login gift on its third day (plain and tripled), the lucky
// wheel at rest and mid-spin, the quests and achievements tabs and each shop tab, each written
// as OUT_DIR/NN_name.png. Needs a display (xvfb-run when there is none).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_scenes.h"
#include "data/db.h"
#include "data/db_quest.h"
#include "engine/core/random.h"
#include "engine/device/clock.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "menu/gm.h"
#include "menu/panel_daily_reward_ctrl.h"
#include "menu/panel_fight_booster_versus_ctrl.h"

namespace {
// Used both as the world's fixed step and as the time passed to each Step, so waits below read as
// game time: step(20) is a third of a second, step(90) is 1.5 s.
constexpr float kFrame = 1.f / 60.f;
}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "meta_shot";
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "meta_shot: no display (try xvfb-run)\n");
        return 1;
    }
    // The preference store and data directory are set before any world exists, so whatever the
    // scenes load at start already goes through them.
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    ae::Prefs::SetDataDir(out);  // the services' files
    int written = 0;
    ae::DateTime today{2024, 6, 12, 18, 0, 0};
    // The lambda holds a reference, so assigning to today later moves the game's date without a
    // new override. today is declared outside the block below because it has to outlive the world
    // that reads the clock.
    ae::Clock::SetNowOverride([&today] { return today; });
    {
        ae::World world;
        // A fixed seed makes draws from ae::Random repeat from run to run, which keeps the
        // pictures comparable.
        ae::Random::InitState(5);
        world.time.fixedDeltaTime = kFrame;
        RegisterGameScenes(world);
        world.LoadScene(0);
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) world.Step(kFrame);
        };
        auto shot = [&](const std::string& name) {
            // The capture has to be requested before the render it applies to. No step runs here,
            // so the picture shows the state left by the last step().
            renderer->CaptureNextFrame();
            world.Module<ae::RenderRegistry>().Render(*renderer);
            char file[256];
            // The counter is raised before it is used, so the first picture is 01_boosts.png.
            std::snprintf(file, sizeof file, "%s/%02d_%s.png", out.c_str(), ++written, name.c_str());
            if (!renderer->SaveScreenshot(file)) std::fprintf(stderr, "meta_shot: %s not written\n", file);
        };
        // Waits at most 600 steps, ten seconds of game time, and stops as soon as GM exists. A
        // timeout is caught by the null check below.
        for (int i = 0; i < 600 && !GM::Instance; ++i) step(1);
        step(30);
        Db* db = ae::FindObjectOfType<Db>(true);
        GM* gm = GM::Instance.get();
        if (!db || !db->loadDbSuccess() || !gm) {
            std::fprintf(stderr, "meta_shot: the menu did not start\n");
            return 1;
        }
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
        // Both calls above ran under 12 June. The date has to move on before Init runs, so that
        // Init sees 13 June.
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
        // If no video panel came up, the watching is skipped and the wait below still runs.
        if (ae::GameObject* video = ae::GameObject::Find("RewardedVideoPanel")) {
            step(360);  // watched to its end
            ae::ui::Click(video, "BtnClose");
        }
        // Polls for up to 900 steps (15 s) until the after-ads button is active. The path has to
        // exist in the canvas, because the result of Find is used directly.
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
        // With the 50 steps above this makes 450, or 7.5 s after the click, against about 0.8 s
        // for the mid-spin picture.
        step(400);
        shot("wheel_won");
        gm->HidePanelReceiveReward();
        step(10);
        shot("wheel_cooldown");
        gm->HidePanelLuckyWheel();

        // Progress is filled in before the panel opens, so both of its tabs are drawn with these
        // counts.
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

        // Each name serves twice: "Coin" gives the button BtnCoin and the picture name shop_Coin.
        const char* tabs[] = {"Package", "Coin", "Gem", "Free"};
        gm->ShowShopView(0);
        for (int i = 0; i < 4; ++i) {
            ae::ui::Click(canvas, std::string("Views/Store/Body/Tabs/Btn") + tabs[i]);
            step(20);
            shot(std::string("shop_") + tabs[i]);
        }
        // Relies on the loop ending on the Free tab, which holds this button. The reward panel is
        // then hidden so that it does not cover the last picture.
        ae::ui::Click(canvas, "Views/Store/Body/Content/Free/FreeCoins/BtnObj/Btn");
        step(20);
        gm->HidePanelReceiveReward();
        step(30);
        shot("shop_free_claimed");
    }
    std::printf("meta_shot: %d screenshots in %s\n", written, out.c_str());
    return 0;
}
