// contact_sheet: renders every animation of a rig to one PNG, a row per animation, a few frames
// each, labelled with the animation's name and each frame's time.
//
//   contact_sheet [--rig skeletons/fighter] [--skin default] [--frames 6] [--scale 80]
//                 [--anims idle,attack1] [--palette key=#rrggbb,...] [--out sheet.png]
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/core/log.h"
#include "soft_renderer.h"

using namespace ae;

namespace {
// Drops empty items, so "a,,b" gives a and b, and an empty string gives an empty list. An absent
// --palette therefore adds no entries.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, sep))
        if (!item.empty()) out.push_back(item);
    return out;
}

// Returns 2 for a bad command line, which keeps it apart from the 1 used when loading, skin
// selection or saving fails.
int Usage() {
    std::fprintf(stderr,
                 "usage: contact_sheet [--rig PATH] [--skin NAME] [--frames N] [--scale PX] [--anims A,B]\n"
                 "                     [--palette key=#rrggbb,...] [--out FILE.png]\n");
    return 2;
}

void Seconds(float v, char* buf, std::size_t n) { std::snprintf(buf, n, "%.2fs", v); }
}  // namespace

int main(int argc, char** argv) {
    std::string rig = "skeletons/fighter", skin, out, anims, palette;
    int frames = 6;
    float scale = 80;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option. At the end of the line it yields an empty string.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--rig") rig = next();
        else if (a == "--skin") skin = next();
        else if (a == "--out") out = next();
        else if (a == "--anims") anims = next();
        else if (a == "--palette") palette = next();
        else if (a == "--frames") frames = std::atoi(next().c_str());
        else if (a == "--scale") scale = static_cast<float>(std::atof(next().c_str()));
        else return Usage();
    }
    // atoi and atof turn missing or non-numeric text into 0, which falls outside both ranges and
    // so ends here as well.
    if (frames < 1 || frames > 24 || scale < 10 || scale > 400) return Usage();

    auto data = SkeletonData::Load(rig);
    if (!data) {
        std::fprintf(stderr, "contact_sheet: the rig '%s' did not load (see the log above)\n", rig.c_str());
        return 1;
    }
    // Names given with --anims are not checked here; an unknown one still gets its row and is
    // marked there.
    std::vector<std::string> names = anims.empty() ? data->AnimationNames() : Split(anims, ',');
    Json pal = Json::object();
    for (auto& kv : Split(palette, ',')) {
        // Splits at the first '=', so "top=#d04830" sets top to "#d04830".
        auto eq = kv.find('=');
        if (eq == std::string::npos) return Usage();
        pal[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    if (out.empty()) out = data->name + "_" + (skin.empty() ? data->defaultSkin : skin) + ".png";

    // Cell sizes follow the scale. At scale 80 a cell is about 168 by 216 pixels, so six frames
    // make a sheet 150 + 6 * 168 = 1158 wide.
    const float labelW = 150, cellW = scale * 2.1f, cellH = scale * 2.7f, headerH = 34;
    int width = static_cast<int>(labelW + cellW * frames);
    int height = static_cast<int>(headerH + cellH * static_cast<float>(names.size()));
    SoftRenderer r(width, height);
    r.BeginFrame(Color::RGB(236, 238, 244));

    Skeleton sk(data);
    if (!skin.empty() && !sk.SetSkin(skin)) return 1;
    sk.SetPalette(pal);
    char title[256];
    std::snprintf(title, sizeof title, "%s  (skin %s)  %zu animations", data->name.c_str(), sk.skinName().c_str(),
                  names.size());
    r.DrawText(title, {10, 7}, 18, Color::RGB(30, 32, 40), TextAlign::Left, true);

    for (std::size_t row = 0; row < names.size(); ++row) {
        const AnimationData* a = data->FindAnimation(names[row]);
        float top = headerH + cellH * static_cast<float>(row);
        r.FillRect({0, top, static_cast<float>(width), cellH},
                   row % 2 ? Color::RGB(226, 229, 237) : Color::RGB(244, 245, 249));
        r.DrawText(names[row], {10, top + cellH * 0.5f - 18}, 17, Color::RGB(20, 22, 30), TextAlign::Left, true);
        // A null animation keeps its labelled row, so the other rows stay where the sheet height
        // expects them, and the run goes on.
        if (!a) {
            r.DrawText("missing", {10, top + cellH * 0.5f + 4}, 14, Color::RGB(200, 30, 30));
            continue;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f s, %zu events", a->duration, a->events.size());
        r.DrawText(buf, {10, top + cellH * 0.5f + 4}, 13, Color::RGB(80, 84, 96));
        for (int f = 0; f < frames; ++f) {
            // Spreads the frames from the first moment to the last, both included: six frames of a
            // 1 s animation fall at 0, 0.2, 0.4, 0.6, 0.8 and 1 s. A single frame shows time 0 and
            // avoids dividing by zero.
            float t = frames > 1 ? a->duration * static_cast<float>(f) / static_cast<float>(frames - 1) : 0;
            // A new state per cell lets one Update with the absolute time reach the pose. Looping
            // is off so that the last cell shows the end and does not wrap to the start, and a
            // zero mix keeps blending out of the pose.
            AnimationState st(data);
            st.defaultMix = 0;
            st.SetAnimation(0, names[row], false);
            st.Update(t);
            st.Apply(sk);
            sk.UpdateWorldTransform();
            DrawList list;
            sk.BuildDrawList(Affine{}, list);
            Rect cell{labelW + cellW * static_cast<float>(f), top, cellW, cellH};
            float groundY = cell.y + cellH - scale * 0.35f;
            float cx = cell.x + cellW * 0.5f;
            // Keeps long limbs and effects out of the neighbouring cells. The clip is a stack, so
            // this needs its PopClip before the divider is drawn.
            r.PushClip(cell);
            r.DrawLine({cell.x + 6, groundY}, {cell.x + cellW - 6, groundY}, Color::RGB(150, 155, 170), 1.5f);
            r.FillCircle({cx, groundY}, 2.5f, Color::RGB(200, 60, 60));
            // Rig units have y pointing up and the image has y pointing down, hence the minus. At
            // scale 80 the point (0.5, 1) lands 40 pixels right of the cell's centre and 80 above
            // the ground line.
            list.Render(r, [&](Vec2 p) { return Vec2{cx + p.x * scale, groundY - p.y * scale}; }, scale);
            Seconds(t, buf, sizeof buf);
            r.DrawText(buf, {cell.x + 6, cell.y + 4}, 12, Color::RGB(90, 94, 106));
            r.PopClip();
            r.DrawLine({cell.x, top}, {cell.x, top + cellH}, Color::RGB(205, 208, 218), 1);
        }
    }
    if (!r.SaveScreenshot(out)) {
        std::fprintf(stderr, "contact_sheet: could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", out.c_str(), width, height);
    return 0;
}
