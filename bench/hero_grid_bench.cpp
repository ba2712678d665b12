// One frame of the menu's single-hero grid holding all 81 heroes while the wheel scrolls it,
// with the stat panel and the idle preview beside it, drawn to the null renderer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "data/db.h"
#include "data/heroes_unlock_data.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/store/pref_store.h"
#include "menu/hero_screens/grids/select_heroes_controller.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
namespace ui = ae::ui;

void BM_HeroGridScrollFrame(benchmark::State& state) {
    ae::Prefs::Set(ae::PrefStore::OpenMemory());
    HeroesUnlockData::RestoreShippedRows();
    ae::Random::InitState(5);
    auto world = std::make_unique<ae::World>();
    Db* db = ae::GameObject::Create("Db")->AddComponent<Db>();
    world->Step(kFrame);
    for (auto& u : db->player()->unlocks) u->ready = true;  // every hero offered

    ae::GameObject* root = ui::Canvas("Bench")->gameObject();
    SelectHeroesController* grid = hero_widgets::SingleHeroGrid(root, "Grid", ui::Center(-200, -40, 560, 450));
    grid->LoadDataAfterBuy();
    hero_widgets::StatPanel(root, "Stats", ui::Center(390, -150, 380, 210))->SetHeroData(3);
    hero_widgets::Preview(root, "Preview", ui::Center(390, 110, 380, 300))->SetHeroPreview(3, true);
    ae::UIRecyclingScrollView* scroller = grid->scroller.get();
    auto& input = world->Module<ae::UIModule>();
    const ae::Vec2 over = scroller->GetComponent<ae::UIRect>()->ScreenCenter();

    ae::NullRenderer renderer;
    double seconds = 0;
    float notches = -0.5f;  // down the list, then back up
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        input.Wheel(over, {0, notches});
        world->Step(kFrame);
        world->Module<ae::RenderRegistry>().Render(renderer);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        float y = scroller->normalizedPosition().y;
        if (y >= 1) notches = 0.5f;
        if (y <= 0) notches = -0.5f;
    }
    state.counters["rows"] = scroller->NumberOfCells();
    state.counters["views"] = scroller->CreatedCellViews();
    // The cost as a share of a 60 fps frame (16.67 ms).
    if (state.iterations() > 0)
        state.counters["frame%"] = 100.0 * seconds / static_cast<double>(state.iterations()) * 60.0;
    world.reset();
    ae::Prefs::Set(nullptr);
    HeroesUnlockData::RestoreShippedRows();
}
BENCHMARK(BM_HeroGridScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
