// menu_shot OUT_DIR: the menu scene started by itself over a save in memory, stepped at a fixed
// 1/60 s: the main view, mode selection on each tab, settings, controls, a notice and the
// received-items panel with the counters counting up, each written as OUT_DIR/NN_name.png.
// Needs a display (xvfb-run when there is none).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/game_scenes.h"
#include "data/db.h"
#include "engine/core/random.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "menu/gm.h"
#include "menu/mode_versus.h"
#include "menu/story_controller_v2.h"
#include "menu/versus_element_ctrl.h"
#include "menu/versus_hero_scroller.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

// The versus view's trial panel, a trial hero picked after the day's video, and the unlock panel
// of a locked hero on the opponent's side.
template <class Step, class Shot>
void VersusShots(Db* db, ae::GameObject* canvas, Step step, Shot shot) {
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
}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "menu_shot";
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "menu_shot: no display (try xvfb-run)\n");
        return 1;
    }
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    ae::Prefs::SetDataDir(out);  // the services' files
    int written = 0;
    {
        ae::World world;
        ae::Random::InitState(5);
        world.time.fixedDeltaTime = kFrame;
        RegisterGameScenes(world);
        world.LoadScene(0);  // the boot scene opens the menu
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) world.Step(kFrame);
        };
        auto shot = [&](const std::string& name) {
            renderer->CaptureNextFrame();
            world.Module<ae::RenderRegistry>().Render(*renderer);
            char file[256];
            std::snprintf(file, sizeof file, "%s/%02d_%s.png", out.c_str(), ++written, name.c_str());
            if (!renderer->SaveScreenshot(file)) std::fprintf(stderr, "menu_shot: %s not written\n", file);
        };
        for (int i = 0; i < 600 && !GM::Instance; ++i) step(1);
        step(30);
        Db* db = ae::FindObjectOfType<Db>(true);
        GM* gm = GM::Instance.get();
        if (!db || !db->loadDbSuccess() || !gm) {
            std::fprintf(stderr, "menu_shot: the menu did not start\n");
            return 1;
        }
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
        VersusShots(db, canvas, step, shot);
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
            story->ClosePanelAttack();
        }
        gm->ShowPanelSetting();
        step(20);
        shot("settings");
        gm->ShowPanelControl();
        step(20);
        shot("controls");
        gm->HidePanelControl();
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
    std::printf("menu_shot: %d screenshots in %s\n", written, out.c_str());
    return 0;
}
