// hero_flow_shot OUT_DIR: the menu scene started by itself over a save in memory, stepped at a
// fixed 1/60 s: the single-hero chooser in each mode and on a locked hero, the tournament
// bracket at its stages and the hero gallery, each written as OUT_DIR/NN_name.png. Needs a
// display (xvfb-run when there is none).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_scenes.h"
#include "data/db.h"
#include "data/entity_battle_info.h"
#include "engine/core/random.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "engine/ui/ui.h"
#include "menu/choose_single_hero_ctrl.h"
#include "menu/gm.h"
#include "menu/hero_element_ctrl.h"
#include "menu/heroes_scroller.h"
#include "menu/heroes_view_ctrl.h"
#include "menu/select_hero_element_ctrl.h"
#include "menu/select_heroes_scroller.h"

namespace {
constexpr float kFrame = 1.f / 60.f;
}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "hero_flow_shot";
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "hero_flow_shot: no display (try xvfb-run)\n");
        return 1;
    }
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    ae::Prefs::SetDataDir(out);
    int written = 0;
    {
        ae::World world;
        ae::Random::InitState(5);
        world.time.fixedDeltaTime = kFrame;
        RegisterGameScenes(world);
        world.LoadScene(1);
        auto step = [&](int frames) {
            for (int i = 0; i < frames; ++i) world.Step(kFrame);
        };
        auto shot = [&](const std::string& name) {
            renderer->CaptureNextFrame();
            world.Module<ae::RenderRegistry>().Render(*renderer);
            char file[256];
            std::snprintf(file, sizeof file, "%s/%02d_%s.png", out.c_str(), ++written, name.c_str());
            if (!renderer->SaveScreenshot(file)) std::fprintf(stderr, "hero_flow_shot: %s not written\n", file);
        };
        for (int i = 0; i < 600 && !GM::Instance; ++i) step(1);
        step(30);
        Db* db = ae::FindObjectOfType<Db>(true);
        GM* gm = GM::Instance.get();
        if (!db || !db->loadDbSuccess() || !gm) {
            std::fprintf(stderr, "hero_flow_shot: the menu did not start\n");
            return 1;
        }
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
            world.LoadScene(1);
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
        world.LoadScene(1);
        step(30);
        shot("bracket_won_reward");
        gm = GM::Instance.get();
        ae::GameObject* canvas = ae::GameObject::Find("MenuCanvas");
        ae::ui::Click(canvas, "Views/ModeTournament/PanelWin/Card/BtnRewards/BtnClaim");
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
    std::printf("hero_flow_shot: %d screenshots in %s\n", written, out.c_str());
    return 0;
}
