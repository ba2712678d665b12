// hero_grid_shot OUT_DIR: the menu's hero widgets on a test view over a first run's game state,
// stepped at a fixed 1/60 s: the single-hero grid with hero 0 preselected, the stat panel and
// the idle preview beside it; then a locked hero chosen further down with its unlock line; then
// the random choice. Each is written as OUT_DIR/NN_name.png. Needs a display (xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/db.h"
#include "data/heroes_unlock_data.h"
#include "engine/core/random.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "engine/store/pref_store.h"
#include "menu/hero_screens/grids/select_heroes_controller.h"
#include "menu/hero_screens/unlock/unlock_status_ctrl.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "style/style_kit.h"

namespace {
constexpr float kFrame = 1.f / 60.f;
namespace ui = ae::ui;
}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "hero_grid_shot";
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "hero_grid_shot: no display (try xvfb-run)\n");
        return 1;
    }
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    int written = 0;
    {
        ae::World world;
        ae::Random::InitState(3);
        Db* db = ae::GameObject::Create("Db")->AddComponent<Db>();
        world.Step(kFrame);

        ae::GameObject* view = ui::Canvas("TestView")->gameObject();
        ui::Panel(view, "Backdrop", ui::Fill(), ae::Color::White())->customDraw = kit::Backdrop;
        kit::ShadowedLabel(view, "Title", ui::Anchor({0.5f, 1}, {-200, -40}, {560, 44}), "CHOOSE YOUR HERO", 34,
                           kit::kInk);
        hero_widgets::HeroesHeader(view, "Header", ui::Anchor({0.5f, 1}, {-200, -82}, {560, 30}));
        SelectHeroesController* grid = hero_widgets::SingleHeroGrid(view, "Grid", ui::Center(-200, -60, 560, 450));
        HeroesListDetailCtrl* stats = hero_widgets::StatPanel(view, "Stats", ui::Center(390, -190, 380, 210));
        HeroesListPreviewCtrl* preview = hero_widgets::Preview(view, "Preview", ui::Center(390, 100, 380, 300));
        UnlockStatusCtrl* status = hero_widgets::UnlockStatus(view, "Status", ui::Center(390, -60, 360, 44));
        world.Step(kFrame);

        auto show = [&](int id) {
            auto u = db->GetUnlockHeroStatus(id);
            stats->SetHeroData(id);
            preview->SetHeroPreview(id, u && u->status);
            if (u) status->SetUnlockStatus(*u);
        };
        auto shot = [&](const std::string& name, int frames) {
            for (int i = 0; i < frames; ++i) world.Step(kFrame);
            renderer->CaptureNextFrame();
            world.Module<ae::RenderRegistry>().Render(*renderer);
            std::string path = out + "/" + name + ".png";
            if (renderer->SaveScreenshot(path)) {
                ++written;
                std::printf("%s\n", path.c_str());
            }
        };

        show(grid->heroIdx);
        shot("01_grid", 20);

        // Down the list by the wheel, then a locked hero tapped.
        auto& input = world.Module<ae::UIModule>();
        ae::Vec2 over = grid->scroller->GetComponent<ae::UIRect>()->ScreenCenter();
        input.Wheel(over, {0, -3});
        world.Step(kFrame);
        ae::GameObject* row = grid->scroller->CellViewAt(4);
        if (row) {
            auto* cell = row->GetComponentsInChildren<SelectHeroCellView>()[2];
            input.Tap(cell->GetComponent<ae::UIRect>()->ScreenCenter());
            show(cell->unlockData->id);
        }
        shot("02_locked", 30);

        show(-1);
        shot("03_random", 30);
    }
    ae::Prefs::Set(nullptr);
    return written == 3 ? 0 : 1;
}
