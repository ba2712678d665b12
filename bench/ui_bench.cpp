// Cost of drawing and hit-testing a menu-sized UI tree (about 200 widgets) through the headless renderer.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/ui.h"

namespace {

using namespace ae;

// 40 tiles in a grid, each a panel with a button, two labels and a bar: 200 widgets.
void BuildTree() {
    UICanvas* canvas = ui::Canvas("Bench");
    GameObject* grid = ui::Node(canvas->gameObject(), "Grid", ui::Fill());
    for (int i = 0; i < 40; ++i) {
        // Eight columns 160 apart and five rows 130 apart, centred on 0, 0. The integer division i
        // / 8 picks the row: tile 13 is in column 5 of row 1, at x = 240, y = 130.
        float x = -560.f + static_cast<float>(i % 8) * 160.f, y = 260.f - static_cast<float>(i / 8) * 130.f;
        UIImage* tile = ui::Panel(grid, "Tile" + std::to_string(i), ui::Center(x, y, 150, 120),
                                  Color::RGB(30, 34, 50), UIShape::RoundedRect, 10);
        ui::Label(tile->gameObject(), "Name", ui::Anchor({0.5f, 1}, {0, -6}, {140, 24}), "Hero " + fmt::D2(i), 18);
        ui::Label(tile->gameObject(), "Price", ui::Anchor({0.5f, 0.5f}, {0, 0}, {140, 24}), fmt::Grouped(i * 1500), 16);
        ui::ProgressBar(tile->gameObject(), "Bar", ui::Anchor({0.5f, 0}, {0, 40}, {120, 8}), Color::RGB(90, 200, 255),
                        Color::RGB(10, 10, 20), 4)
            ->value = static_cast<float>(i) / 40.f;
        ui::Button(tile->gameObject(), "Btn", ui::Anchor({0.5f, 0}, {0, 6}, {120, 28}), "", Color::RGB(60, 140, 90));
    }
}

void BM_DrawUITree(benchmark::State& state) {
    World world;
    BuildTree();
    NullRenderer r;
    auto& registry = world.Module<RenderRegistry>();
    for (auto _ : state) registry.Render(r);
    // Averaged per frame, so the figure does not depend on how many iterations the library chose
    // to run.
    state.counters["draws/frame"] = static_cast<double>(r.drawCalls()) / static_cast<double>(r.frames());
}
BENCHMARK(BM_DrawUITree);

void BM_HitTestUITree(benchmark::State& state) {
    World world;
    BuildTree();
    auto& ui = world.Module<UIModule>();
    float x = 0;
    for (auto _ : state) {
        // Sweeps the point along y = 360 in steps of 7.3 and wraps to 0 once x has passed 1270
        // (after 174 steps, at about 1270.2), so successive tests fall on different places in the
        // tree.
        x = x > 1270 ? 0 : x + 7.3f;
        // Keeps the compiler from dropping the call, whose result is otherwise unused.
        benchmark::DoNotOptimize(ui.Raycast({x, 360}));
    }
}
BENCHMARK(BM_HitTestUITree);

}  // namespace
