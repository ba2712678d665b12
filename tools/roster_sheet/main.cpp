// roster_sheet: every hero of the catalogue in one PNG, a cell each: its fighter in the first
// frame of its idle animation (at its own size on the shared rig), its portrait, its id, name and
// look parts. Needs no display.
//
//   roster_sheet [--out roster.png] [--cols 9] [--scale 56] [--ids FIRST-LAST]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/fighter/hero_asset.h"
#include "data/hero_portrait_image.h"
#include "data/heroes_data.h"
#include "engine/anim/animation_state.h"
#include "heroes/hero_classes.h"
#include "soft_renderer.h"

using namespace ae;

namespace {
// Returns 2 so that bad arguments can leave main as `return Usage()`, with an exit status distinct
// from the 1 used for a failed sheet.
int Usage() {
    std::fprintf(stderr, "usage: roster_sheet [--out FILE.png] [--cols N] [--scale PX] [--ids FIRST-LAST]\n");
    return 2;
}

// Falls back to the skin name when the look has no parts object. Build, outfit and hair keep their
// separating spaces even when one is absent, and accessories that are not strings are skipped:
// build "slim", outfit "gi", no hair and accessories ["belt", 3] give "slim gi , belt".
std::string PartsText(const Json& look) {
    const Json* p = look.contains("parts") ? &look["parts"] : nullptr;
    if (!p || !p->is_object()) return look.value("skin", "");
    std::string s = p->value("build", "") + " " + p->value("outfit", "") + " " + p->value("hair", "");
    if (auto a = p->find("accessories"); a != p->end() && a->is_array())
        for (auto& x : *a)
            if (x.is_string()) s += ", " + x.get<std::string>();
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    std::string out = "roster.png";
    int cols = 9, first = 0, last = HeroesData::kCount - 1;
    float scale = 56;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i onto the value it returns, so the loop does not go on to read that value as a
        // flag.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--out") out = next();
        else if (a == "--cols") cols = std::atoi(next().c_str());
        else if (a == "--scale") scale = static_cast<float>(std::atof(next().c_str()));
        else if (a == "--ids") {
            // Both numbers must convert: "5-12" sets 5 and 12, while a lone "5" converts one and
            // ends in the usage text.
            if (std::sscanf(next().c_str(), "%d-%d", &first, &last) != 2) return Usage();
        }
        else return Usage();
    }
    // cols is a divisor below, and first <= last keeps the slice from being empty, so there is at
    // least one row.
    if (cols < 1 || cols > 20 || scale < 20 || scale > 200 || first < 0 || last >= HeroesData::kCount || first > last)
        return Usage();

    RegisterHeroClasses();  // the assets name the roster's classes
    const auto& all = HeroesData::Heroes();
    // --ids is inclusive, hence the + 1 for the end iterator. The slice goes by position but the
    // cells go by h.id, so the hero at index i must carry id i.
    const std::vector<EntityHero> heroes(all.begin() + first, all.begin() + last + 1);
    // Rounds up so that a part-filled row counts: 20 heroes in 9 columns give (20 + 8) / 9 = 3.
    const int rows = (static_cast<int>(heroes.size()) + cols - 1) / cols;
    const float cellW = scale * 3.6f, cellH = scale * 4.6f, portrait = scale * 1.5f;
    SoftRenderer r(static_cast<int>(cellW * static_cast<float>(cols)), static_cast<int>(cellH * static_cast<float>(rows)), 2);
    r.BeginFrame(Color::RGB(236, 238, 244));
    int failed = 0;
    for (const EntityHero& h : heroes) {
        // Counts from the first id asked for, so the sheet starts at the top left: with --ids
        // 10-30 and 9 columns, id 21 is cell 11, which is row 1, column 2.
        const int at = h.id - first;
        const float x = cellW * static_cast<float>(at % cols), y = cellH * static_cast<float>(at / cols);
        const Rect cell{x, y, cellW, cellH};
        // Row plus column gives a checkerboard for even column counts too, where the parity of the
        // cell number alone would give stripes.
        r.FillRect(cell, (at / cols + at % cols) % 2 ? Color::RGB(226, 229, 237) : Color::RGB(244, 245, 249));
        char title[96];
        std::snprintf(title, sizeof title, "%d  %s", h.id, h.name.c_str());
        r.DrawText(title, {x + 6, y + 4}, scale * 0.26f, Color::RGB(20, 22, 30), TextAlign::Left, true);

        // look points into the asset's JSON, so asset has to stay alive until the cell is
        // finished.
        auto asset = HeroAsset::Load(HeroAsset::PathOf(h.id));
        const Json* look = asset && asset->json().contains("look") ? &asset->json()["look"] : nullptr;
        auto data = look ? SkeletonData::Load(look->value("skeleton", "skeletons/fighter")) : nullptr;
        // One bad hero does not stop the sheet: its cell says so, and the count makes the exit
        // status 1 at the end.
        if (!look || !data) {
            r.DrawText("no look", {x + 6, y + cellH * 0.5f}, scale * 0.3f, Color::RGB(200, 30, 30));
            ++failed;
            continue;
        }
        r.DrawText(PartsText(*look), {x + 6, y + cellH - scale * 0.34f}, scale * 0.2f, Color::RGB(80, 84, 96));

        Skeleton sk(data);
        if (!sk.SetSkin(look->value("skin", "default"))) ++failed;
        if (look->contains("palette")) sk.SetPalette((*look)["palette"]);
        AnimationState st(data);
        // The order matters: Update(0) keeps the animation at its start, Apply poses the bones,
        // and the world transforms must follow the pose before the draw list is built from them.
        st.SetAnimation(0, "idle", true);
        st.Update(0);
        st.Apply(sk);
        sk.UpdateWorldTransform();
        DrawList list;
        sk.BuildDrawList(Affine{}, list);
        // Each fighter at its own size relative to the rig's usual 1.6.
        const float k = scale * 1.4f * look->value("scale", 1.6f) / 1.6f;
        const float groundY = y + cellH - scale * 0.5f, cx = x + cellW * 0.34f;
        r.DrawLine({x + 6, groundY}, {x + cellW - 6, groundY}, Color::RGB(170, 175, 190), 1);
        r.PushClip(cell);
        // The rig's y points up and the screen's down, hence the minus: with k = 78.4 (scale 56,
        // look scale 1.6) a point 1 unit up lands 78.4 pixels above the ground line.
        list.Render(r, [&](Vec2 p) { return Vec2{cx + p.x * k, groundY - p.y * k}; }, k);
        r.PopClip();

        // Drawn after the fighter, so the portrait stays on top where the two overlap.
        DrawHeroBust(r, {x + cellW - portrait - 6, y + scale * 0.45f, portrait, portrait}, HeroPortrait{h.id, h.look},
                     Color::White());
    }
    if (!r.SaveScreenshot(out)) {
        std::fprintf(stderr, "roster_sheet: could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%zu heroes%s)\n", out.c_str(), heroes.size(), failed ? ", some without a look" : "");
    // Still 1 when the picture was written but a hero lacked its look, skeleton or skin, so a
    // script can tell an incomplete sheet.
    return failed ? 1 : 0;
}
