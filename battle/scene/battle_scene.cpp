#include "battle/scene/battle_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "battle/fighter/btn_effect_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/input_enemy_ctrl_v3.h"
#include "battle/fighter/input_player_ctrl_v3.h"
#include "battle/fighter/skill2_type2_collision_ctrl.h"
#include "battle/scene/battle_bot.h"
#include "battle/scene/enemy_bar_ctrl.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/hero_bar_ctrl.h"
#include "battle/scene/hud_builder.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_shake.h"
#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/scene_loader.h"
#include "engine/fx/particles.h"
#include "engine/input/virtual_controls.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/pool/pool.h"
#include "engine/ui/ui.h"

namespace {

using namespace ae;

// ---------------------------------------------------------------- end-of-fight buttons

// With the test bot on the player's side, the result panels are answered too: the first of
// receive, next, end and back that has been on screen for a moment is pressed.
class EndOfFightAutoPress : public Behaviour {
public:
    static constexpr float kLookTime = 1.5f;
    std::vector<Ref<UIButton>> order;

    void Update() override {
        for (const Ref<UIButton>& b : order) {
            if (!b || pressed_.count(b.get()) || !b->gameObject()->activeInHierarchy() || !b->IsInteractable())
                continue;
            if (shown_ != b.get()) {
                shown_ = b.get();
                since_ = 0;
            }
            since_ += Time::deltaTime();
            if (since_ >= kLookTime) {
                since_ = 0;
                Log::Info("Autoplay presses " + b->gameObject()->name);
                pressed_.insert(b.get());
                b->Click();
            }
            return;
        }
        shown_ = nullptr;
    }

private:
    const UIButton* shown_ = nullptr;
    float since_ = 0;
    std::set<const UIButton*> pressed_;  // each is pressed once
};

// The result and loss panels' buttons call the battle manager's end-of-fight operations.
void BindEndOfFightButtons(const BattleHud& hud, GPV3* gp) {
    ae::Ref<GPV3> ref(gp);
    auto bind = [&ref](UIButton* button, void (GPV3::*op)()) {
        if (!button) return;
        button->onClick.Subscribe([ref, op] {
            if (ref) (ref.get()->*op)();
        });
    };
    bind(hud.btnReceive, &GPV3::ReceiveRewards);
    bind(hud.btnX3, &GPV3::X3WinReward);
    bind(hud.btnReceiveAds, &GPV3::ReceiveRewards_2);
    bind(hud.btnNext, &GPV3::NextStoryLevel);
    bind(hud.btnMap, &GPV3::LoadStoryMode);
    bind(hud.btnEnd, &GPV3::LoadMainView);
    bind(hud.btnReplay, &GPV3::Replay);
    bind(hud.btnBack, &GPV3::LoadLoss);
    if (AppOptions::Get().autoplay)
        gp->gameObject()->AddComponentInit<EndOfFightAutoPress>([&](EndOfFightAutoPress& a) {
            a.order = {hud.btnReceive, hud.btnReceiveAds, hud.btnNext, hud.btnEnd, hud.btnBack};
        });
}

// ---------------------------------------------------------------- the backdrop

// A repeatable pseudo-random value in [0, 1] for an integer cell; never touches the game's
// random source, so drawing cannot change a fight.
float Hash(int i, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 374761393u + static_cast<std::uint32_t>(seed) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float Noise(float x, int seed) {
    float fl = std::floor(x);
    int i = static_cast<int>(fl);
    float f = x - fl;
    float t = f * f * (3 - 2 * f);
    return Lerp(Hash(i, seed), Hash(i + 1, seed), t);
}

float Fbm(float x, int seed) {
    return 0.55f * Noise(x, seed) + 0.3f * Noise(x * 2.1f + 7.3f, seed + 1) + 0.15f * Noise(x * 4.3f + 1.7f, seed + 2);
}

float SmoothStep(float a, float b, float x) {
    float t = Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

enum class Shape { Peaks, Hills, Mesas };

// A far landscape band drawn with parallax: 0 stays with the screen, 1 moves with the world.
struct Silhouette {
    float parallax;
    float base;    // layer height of its foot
    float height;  // its highest features
    float scale;   // feature width, world units
    int seed;
    Shape shape;
    Color top, bottom;
};

struct City {
    float parallax;
    float base;
    float slot;  // width given to one building
    float minHeight, maxHeight;
    int seed;
    Color body, window;
    float lit;  // share of lit windows
};

struct Theme {
    const char* name;
    Color skyTop, skyMid, skyHorizon;
    bool stars;
    Color sun, sunGlow;
    Vec2 sunPos;  // layer position, parallax 0.04
    float sunRadius;
    Color cloud;
    int clouds;
    std::vector<Silhouette> far;  // drawn before the haze
    Color haze;
    std::vector<City> cities;
    std::vector<Silhouette> near;
    Color groundTop, groundLip, groundBottom, detail;
    bool grass;
    bool road;  // a street with lane marks instead of loose ground
};

// Camera centre at which every band sits at its own height.
constexpr Vec2 kRestCentre{0, 2.5f};

// World point of a band point: the band drifts with the view by (1 - parallax).
Vec2 BandToWorld(const CameraView& v, Vec2 p, float parallax) {
    return {p.x + v.center.x * (1 - parallax), p.y + (v.center.y - kRestCentre.y) * (1 - parallax)};
}
float WorldXToBand(const CameraView& v, float wx, float parallax) { return wx - v.center.x * (1 - parallax); }

float SilhouetteHeight(const Silhouette& s, float x) {
    float u = x / s.scale;
    float h = 0;
    switch (s.shape) {
        case Shape::Peaks: {
            float ridge = 1 - std::fabs(2 * Noise(u * 0.5f, s.seed + 9) - 1);
            h = 0.62f * std::pow(ridge, 1.6f) + 0.38f * Fbm(u, s.seed);
            break;
        }
        case Shape::Hills:
            h = Fbm(u * 0.7f, s.seed);
            break;
        case Shape::Mesas: {
            float n = Fbm(u * 0.6f, s.seed);
            h = 0.2f * n + 0.8f * SmoothStep(0.44f, 0.5f, n) * (0.8f + 0.2f * Noise(u * 3, s.seed + 4));
            break;
        }
    }
    return s.base + s.height * h;
}

struct Mesh {
    std::vector<Vec2> pts;
    std::vector<Color> cols;
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd) {
        pts.insert(pts.end(), {a, b, c, a, c, d});
        cols.insert(cols.end(), {ca, cb, cc, ca, cc, cd});
    }
    void Fan(Vec2 centre, float radius, Color inner, Color outer, int segments = 40) {
        for (int i = 0; i < segments; ++i) {
            float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
            pts.insert(pts.end(), {centre, centre + Vec2{std::cos(a0), std::sin(a0)} * radius,
                                   centre + Vec2{std::cos(a1), std::sin(a1)} * radius});
            cols.insert(cols.end(), {inner, outer, outer});
        }
    }
    void Flush(Renderer& r) {
        if (!pts.empty()) r.FillTriangles(pts, cols);
        pts.clear();
        cols.clear();
    }
};

class ArenaBackdrop : public Cloneable<ArenaBackdrop, Drawable> {
public:
    int theme = 0;

    void Draw(Renderer& r, const CameraView& v) override {
        const Theme& t = Themes()[static_cast<std::size_t>(std::clamp(theme, 0, static_cast<int>(Themes().size()) - 1))];
        const Rect& vp = v.viewport;
        float left = vp.x, right = vp.x + vp.w, top = vp.y, bottom = vp.y + vp.h;
        Mesh m;

        // Sky: deeper the higher the view climbs.
        float climb = Clamp01((v.center.y - kRestCentre.y) / 30.f);
        Color skyTop = Color::Lerp(t.skyTop, Color::Black(), climb * 0.35f);
        Color skyMid = Color::Lerp(t.skyMid, t.skyTop, climb * 0.6f);
        Color skyLow = Color::Lerp(t.skyHorizon, t.skyMid, climb * 0.7f);
        float mid = top + vp.h * 0.5f;
        m.Quad({left, top}, {right, top}, {right, mid}, {left, mid}, skyTop, skyTop, skyMid, skyMid);
        m.Quad({left, mid}, {right, mid}, {right, bottom}, {left, bottom}, skyMid, skyMid, skyLow, skyLow);
        m.Flush(r);

        float ppu = v.PixelsPerUnit();
        double now = World::Exists() ? World::Current().time.unscaledTime : 0.0;
        if (t.stars) {
            for (int i = 0; i < 160; ++i) {
                Vec2 p{(Hash(i, 11) - 0.5f) * 120.f, 5.f + Hash(i, 12) * 26.f};
                Vec2 s = v.WorldToScreen(BandToWorld(v, p, 0.03f));
                if (s.x < left || s.x > right || s.y < top || s.y > bottom) continue;
                float tw = 0.55f + 0.45f * std::sin(static_cast<float>(now) * (1.2f + Hash(i, 13) * 2.f) + i);
                float size = Hash(i, 14) < 0.12f ? 3.f : 2.f;
                r.FillRect({s.x, s.y, size, size}, Color::RGB(230, 236, 255).WithAlpha(0.35f + 0.6f * tw));
            }
        }
        if (t.sunRadius > 0) {
            Vec2 c = v.WorldToScreen(BandToWorld(v, t.sunPos, 0.04f));
            float rad = t.sunRadius * ppu;
            m.Fan(c, rad * 4.5f, t.sunGlow.WithAlpha(0.35f), t.sunGlow.WithAlpha(0));
            m.Fan(c, rad * 1.8f, t.sunGlow.WithAlpha(0.55f), t.sunGlow.WithAlpha(0));
            m.Flush(r);
            r.FillCircle(c, rad, t.sun);
        }
        for (int i = 0; i < t.clouds; ++i) {
            // A row of puffs whose bottoms line up, drifting slowly.
            float drift = static_cast<float>(std::fmod(now * (0.15 + Hash(i, 21) * 0.2), 160.0));
            Vec2 p{std::fmod((Hash(i, 22) - 0.5f) * 160.f + drift + 80.f, 160.f) - 80.f, 4.8f + Hash(i, 23) * 2.7f};
            Vec2 c = v.WorldToScreen(BandToWorld(v, p, 0.08f));
            float w = (1.4f + Hash(i, 24) * 1.8f) * ppu;
            if (c.x + w * 1.5f < left || c.x - w * 1.5f > right) continue;
            // Solid colour, so the puffs merge into one shape.
            for (int k = 0; k < 5; ++k) {
                float ox = (static_cast<float>(k) - 2.f) * w * 0.36f;
                float rr = w * (0.22f + 0.2f * Hash(i * 7 + k, 25)) * (k == 2 ? 1.35f : 1.f);
                r.FillCircle({c.x + ox, c.y - rr}, rr, t.cloud);
            }
            r.FillRect({c.x - w * 0.72f, c.y - w * 0.2f, w * 1.44f, w * 0.2f}, t.cloud);
        }

        for (const Silhouette& s : t.far) DrawSilhouette(r, v, s);
        if (t.haze.a > 0) {
            // A band of haze along the horizon gives the distance its depth.
            float hy = v.WorldToScreen(BandToWorld(v, {0, 3.f}, 0.2f)).y;
            float band = 7.f * ppu;
            m.Quad({left, hy - band}, {right, hy - band}, {right, hy}, {left, hy}, t.haze.WithAlpha(0), t.haze.WithAlpha(0),
                   t.haze, t.haze);
            m.Quad({left, hy}, {right, hy}, {right, bottom}, {left, bottom}, t.haze, t.haze, t.haze.WithAlpha(0),
                   t.haze.WithAlpha(0));
            m.Flush(r);
        }
        for (const City& c : t.cities) DrawCity(r, v, c);
        for (const Silhouette& s : t.near) DrawSilhouette(r, v, s);
        DrawGround(r, v, t);
    }

    static const std::vector<Theme>& Themes() {
        static const std::vector<Theme> themes = {
            {"Dusk Valley", Color::RGB(27, 31, 75), Color::RGB(122, 59, 110), Color::RGB(242, 154, 91), false,
             Color::RGB(255, 226, 150), Color::RGB(255, 158, 94), {-8.f, 5.f}, 2.f, Color::RGB(170, 96, 132), 5,
             {{0.12f, 1.f, 7.f, 10.f, 3, Shape::Peaks, Color::RGB(112, 70, 124), Color::RGB(84, 54, 106)},
              {0.22f, 0.5f, 4.2f, 7.f, 5, Shape::Peaks, Color::RGB(80, 54, 106), Color::RGB(56, 40, 86)}},
             Color::RGB(242, 150, 110, 70),
             {},
             {{0.38f, 0.f, 3.2f, 6.f, 8, Shape::Hills, Color::RGB(52, 56, 96), Color::RGB(34, 38, 70)},
              {0.62f, -0.5f, 1.9f, 4.f, 13, Shape::Hills, Color::RGB(34, 62, 66), Color::RGB(20, 38, 44)}},
             Color::RGB(86, 128, 64), Color::RGB(140, 190, 92), Color::RGB(36, 52, 32), Color::RGB(60, 98, 48), true, false},
            {"Night City", Color::RGB(4, 6, 20), Color::RGB(16, 26, 62), Color::RGB(52, 66, 120), true,
             Color::RGB(232, 240, 255), Color::RGB(150, 180, 255), {11.f, 8.5f}, 1.4f, Color::RGB(30, 42, 82), 4,
             {},
             Color::RGB(70, 90, 160, 60),
             {{0.16f, 0.f, 3.f, 3.f, 9.5f, 31, Color::RGB(26, 34, 70), Color::RGB(96, 118, 200, 140), 0.2f},
              {0.42f, 0.f, 4.2f, 2.5f, 7.f, 37, Color::RGB(12, 16, 38), Color::RGB(255, 214, 120, 210), 0.3f}},
             {},
             Color::RGB(54, 58, 78), Color::RGB(104, 112, 146), Color::RGB(22, 23, 32), Color::RGB(230, 200, 90, 150),
             false, true},
            {"Red Mesa", Color::RGB(40, 104, 166), Color::RGB(128, 186, 216), Color::RGB(246, 220, 164), false,
             Color::RGB(255, 250, 226), Color::RGB(255, 236, 170), {9.f, 8.f}, 1.3f, Color::RGB(226, 240, 248), 6,
             {{0.12f, 0.5f, 6.5f, 12.f, 41, Shape::Mesas, Color::RGB(214, 154, 116), Color::RGB(192, 130, 96)}},
             Color::RGB(246, 220, 164, 90),
             {},
             {{0.35f, 0.f, 4.5f, 9.f, 47, Shape::Mesas, Color::RGB(166, 84, 56), Color::RGB(122, 60, 40)},
              {0.6f, -0.6f, 2.2f, 3.f, 53, Shape::Hills, Color::RGB(176, 110, 62), Color::RGB(130, 80, 46)}},
             Color::RGB(222, 166, 106), Color::RGB(240, 200, 142), Color::RGB(136, 88, 52), Color::RGB(150, 104, 64),
             false, false},
        };
        return themes;
    }

private:
    static void DrawSilhouette(Renderer& r, const CameraView& v, const Silhouette& s) {
        const Rect& vp = v.viewport;
        float bottom = vp.y + vp.h;
        constexpr float kStep = 10.f;
        Mesh m;
        Vec2 prev{0, 0};
        bool first = true;
        for (float sx = vp.x - kStep; sx <= vp.x + vp.w + kStep; sx += kStep) {
            float wx = v.ScreenToWorld({sx, 0}).x;
            float lx = WorldXToBand(v, wx, s.parallax);
            Vec2 w = BandToWorld(v, {lx, SilhouetteHeight(s, lx)}, s.parallax);
            Vec2 p{sx, std::min(v.WorldToScreen(w).y, bottom)};
            if (!first) m.Quad(prev, p, {p.x, bottom}, {prev.x, bottom}, s.top, s.top, s.bottom, s.bottom);
            prev = p;
            first = false;
        }
        m.Flush(r);
    }

    static void DrawCity(Renderer& r, const CameraView& v, const City& c) {
        const Rect& vp = v.viewport;
        float bottom = vp.y + vp.h;
        float ppu = v.PixelsPerUnit();
        float l = WorldXToBand(v, v.ScreenToWorld({vp.x, 0}).x, c.parallax);
        float rt = WorldXToBand(v, v.ScreenToWorld({vp.x + vp.w, 0}).x, c.parallax);
        int first = static_cast<int>(std::floor(l / c.slot)) - 1, last = static_cast<int>(std::ceil(rt / c.slot)) + 1;
        double now = World::Exists() ? World::Current().time.unscaledTime : 0.0;
        for (int i = first; i <= last; ++i) {
            float w = c.slot * (0.62f + 0.34f * Hash(i, c.seed));
            float h = c.minHeight + (c.maxHeight - c.minHeight) * std::pow(Hash(i, c.seed + 1), 1.4f);
            float x = static_cast<float>(i) * c.slot + (c.slot - w) * Hash(i, c.seed + 2);
            Vec2 a = v.WorldToScreen(BandToWorld(v, {x, c.base + h}, c.parallax));
            Vec2 b = v.WorldToScreen(BandToWorld(v, {x + w, c.base}, c.parallax));
            r.FillRect({a.x, a.y, b.x - a.x, bottom - a.y}, c.body);
            if (Hash(i, c.seed + 3) < 0.3f) {  // a mast on some roofs
                float mx = a.x + (b.x - a.x) * 0.5f;
                r.FillRect({mx - 1.f, a.y - 0.9f * ppu, 2.f, 0.9f * ppu}, c.body);
                float blink = std::sin(static_cast<float>(now) * 3.f + i) > 0.2f ? 1.f : 0.25f;
                r.FillCircle({mx, a.y - 0.9f * ppu}, 2.5f, Color::RGB(255, 80, 80).WithAlpha(blink));
            }
            int cols = static_cast<int>((w - 0.5f) / 0.75f), rows = static_cast<int>((h - 0.8f) / 0.95f);
            float ww = 0.32f * ppu, wh = 0.42f * ppu;
            for (int cx = 0; cx < cols; ++cx)
                for (int cy = 0; cy < rows; ++cy) {
                    if (Hash(i * 977 + cx * 31 + cy, c.seed + 5) >= c.lit) continue;
                    Vec2 p = v.WorldToScreen(BandToWorld(
                        v, {x + 0.4f + static_cast<float>(cx) * 0.75f, c.base + h - 0.6f - static_cast<float>(cy) * 0.95f},
                        c.parallax));
                    if (p.y > bottom) continue;
                    r.FillRect({p.x, p.y, ww, wh}, c.window);
                }
        }
    }

    static void DrawGround(Renderer& r, const CameraView& v, const Theme& t) {
        const Rect& vp = v.viewport;
        float left = vp.x, right = vp.x + vp.w, bottom = vp.y + vp.h;
        float ppu = v.PixelsPerUnit();
        float gy = v.WorldToScreen({0, 0}).y;
        if (gy > bottom) return;
        Mesh m;
        float deep = std::min(bottom, gy + 9.f * ppu);
        m.Quad({left, gy}, {right, gy}, {right, deep}, {left, deep}, t.groundTop, t.groundTop, t.groundBottom,
               t.groundBottom);
        if (deep < bottom)
            m.Quad({left, deep}, {right, deep}, {right, bottom}, {left, bottom}, t.groundBottom, t.groundBottom,
                   t.groundBottom, t.groundBottom);
        // The lit edge and a soft shade under it.
        float lip = 0.22f * ppu;
        m.Quad({left, gy}, {right, gy}, {right, gy + lip}, {left, gy + lip}, t.groundLip, t.groundLip, t.groundLip,
               t.groundLip);
        Color shade = t.groundBottom.WithAlpha(0.45f);
        m.Quad({left, gy + lip}, {right, gy + lip}, {right, gy + lip * 4}, {left, gy + lip * 4}, shade, shade,
               shade.WithAlpha(0), shade.WithAlpha(0));
        m.Flush(r);

        float wl = v.ScreenToWorld({left, 0}).x, wr = v.ScreenToWorld({right, 0}).x;
        if (t.road) {
            float lane = v.WorldToScreen({0, -1.7f}).y;
            for (int i = static_cast<int>(std::floor(wl / 4.f)) - 1; i <= static_cast<int>(std::ceil(wr / 4.f)); ++i) {
                Vec2 a = v.WorldToScreen({static_cast<float>(i) * 4.f, 0});
                r.FillRect({a.x, lane, 2.f * ppu, 0.16f * ppu}, t.detail);
            }
            return;
        }
        constexpr float kSlot = 1.3f;
        for (int i = static_cast<int>(std::floor(wl / kSlot)) - 1; i <= static_cast<int>(std::ceil(wr / kSlot)) + 1; ++i) {
            float x = (static_cast<float>(i) + Hash(i, 61)) * kSlot;
            Vec2 p = v.WorldToScreen({x, 0});
            float kind = Hash(i, 62);
            if (t.grass && kind < 0.55f) {
                float hgt = (0.25f + 0.35f * Hash(i, 63)) * ppu;
                for (int k = -1; k <= 1; ++k) {
                    float bx = p.x + static_cast<float>(k) * 0.12f * ppu;
                    m.pts.insert(m.pts.end(), {{bx - 0.06f * ppu, p.y + 1}, {bx + 0.06f * ppu, p.y + 1},
                                               {bx + static_cast<float>(k) * 0.1f * ppu, p.y - hgt * (k == 0 ? 1.f : 0.7f)}});
                    m.cols.insert(m.cols.end(), {t.detail, t.detail, t.groundLip});
                }
            } else if (kind < 0.8f) {
                // Pebbles and cracks lower in the ground.
                float depth = (0.6f + 2.4f * Hash(i, 64)) * ppu;
                float rw = (0.12f + 0.22f * Hash(i, 65)) * ppu;
                r.FillCircle({p.x, p.y + depth}, rw, t.detail);
            } else if (!t.grass) {
                float depth = (0.4f + 1.5f * Hash(i, 66)) * ppu;
                r.FillRect({p.x, p.y + depth, (0.6f + Hash(i, 67)) * ppu, 2.f}, t.detail);
            }
        }
        m.Flush(r);
    }
};

GameObject* Box(GameObject* parent, const std::string& name, Vec2 localPos, Vec2 size, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = layer;
    go->transform()->localPosition = localPos;
    go->AddComponentInit<BoxCollider2D>([&](BoxCollider2D& c) { c.size = size; });
    return go;
}

}  // namespace

// The colliders' tops, placed for the fighters' downward rays: a fighter coming down senses the
// ground (and lands, and stops) as it reaches kStandY, where the drawn ground meets its feet; the
// floor, deeper, is within reach only just below that.
constexpr float kGroundTop = BattleArena::kStandY - CoreControllerV3::kGroundRay + 0.05f;
constexpr float kFloorTop = BattleArena::kStandY - CoreControllerV3::kBorderDownRay - 0.05f;

std::vector<Prefab> BattleArenaTemplates() {
    std::vector<Prefab> out;
    for (int theme = 0; theme < static_cast<int>(ArenaBackdrop::Themes().size()); ++theme) {
        out.push_back([theme](GameObject& root) {
            root.name = std::string("Arena ") + ArenaBackdrop::Themes()[static_cast<std::size_t>(theme)].name;
            root.AddComponentInit<ArenaBackdrop>([&](ArenaBackdrop& b) {
                b.theme = theme;
                b.sortingOrder = -1000;
            });
            Box(&root, "Ground", {0, kGroundTop - 5.f}, {300.f, 10.f}, Layers::kGround);
            Box(&root, "Floor", {0, kFloorTop - 5.f}, {300.f, 10.f}, Layers::kBorder);
            Box(&root, "Ceiling", {0, BattleArena::kCeilingY + 5.f}, {300.f, 10.f}, Layers::kBorder);
        });
    }
    return out;
}

namespace {

// The scene's binding of the manager's transformation hooks: the start and the end of either
// fighter's transformation.
class TransformHooks : public Behaviour {
public:
    void Update() override {
        GPV3* gp = GPV3::Instance.get();
        if (!gp) return;
        InputControllerV3* fighters[2] = {gp->inputPlayerCtrl.get(), gp->inputEnemyCtrl.get()};
        for (int i = 0; i < 2; ++i) {
            bool now = fighters[i] && fighters[i]->inputTransform;
            if (now && !was_[i]) gp->OnHeroLaunchTransform();
            if (!now && was_[i]) gp->OnhHeroEndTransform();
            was_[i] = now;
        }
    }

private:
    bool was_[2] = {false, false};
};

struct ButtonLook {
    const char* name;
    const char* label;
    Vec2 pos;  // controls-camera units from the screen's centre (1 unit = 100 px)
    float radius;
    Color color;
    float ki;  // the Ki the button's action needs; 0: not gated
};

// Right-hand cluster: the attack under the thumb, the others fanned around it.
const ButtonLook kButtons[] = {
    {"BtnAttack", "ATK", {5.6f, -2.62f}, 0.56f, Color::RGB(255, 112, 84, 150), 0},
    {"BtnDefense", "BLOCK", {4.5f, -3.02f}, 0.4f, Color::RGB(92, 156, 255, 140), 0},
    {"BtnFlash", "DASH", {5.82f, -1.55f}, 0.4f, Color::RGB(84, 232, 220, 140), InputControllerV3::kFlashKi},
    {"BtnBuff", "KI", {4.66f, -1.98f}, 0.4f, Color::RGB(255, 214, 84, 140), 0},
    {"BtnSkill1", "S1", {3.55f, -3.12f}, 0.36f, Color::RGB(196, 132, 255, 140), InputControllerV3::kSkill1Ki},
    {"BtnSkill2", "S2", {3.62f, -2.26f}, 0.36f, Color::RGB(232, 108, 255, 140), InputControllerV3::kSkill2Ki},
    {"BtnSkill3", "ULT", {4.1f, -1.3f}, 0.38f, Color::RGB(255, 84, 176, 150), InputControllerV3::kSkill3Ki},
    {"BtnTransform", "FORM", {5.85f, -0.6f}, 0.36f, Color::RGB(255, 190, 60, 150), InputControllerV3::kTransformKi},
};

constexpr Vec2 kControlsOrigin{1000.f, 0.f};  // where the controls camera looks, far from the arena

}  // namespace

// The scene values both controllers share: who they fight, what their rays hit.
void SetFighterValues(InputControllerV3& c, bool player) {
    const std::string self = player ? "Player" : "Enemy", other = player ? "Enemy" : "Player";
    c.inputType = player ? InputType::PLAYER : InputType::COM;
    c.startPos = {player ? -BattleArena::kStartX : BattleArena::kStartX, BattleArena::kStandY};
    c.heroTag = self;
    c.targetTag = other;
    c.skillTag = self + "Skill";
    c.targetSkillTag = other + "Skill";
    c.targetLayer = Layers::Bit(player ? Layers::kEnemy : Layers::kPlayer);
    c.borderLayer = Layers::Bit(Layers::kBorder);
    c.groundLayer = Layers::Bit(Layers::kGround);
}

bool BuildBattleScene() {
    World& world = World::Current();
    world.time.timeScale = 1;
    // The controllers start before the manager's set-up; the player's frame runs before the
    // computer's, so a hit written by either is taken at the other's next update.
    world.SetExecutionOrder<InputPlayerCtrlV3>(-20);
    world.SetExecutionOrder<InputEnemyCtrlV3>(-10);
    world.SetExecutionOrder<GPV3>(10);

    Pools::Create(CoreControllerV3::kSkillPool);

    // ---- world cameras: the main one follows both fighters inside the arena's bounds; the second
    // lies underneath for close-ups.
    const float aspect = Renderer::kVirtualWidth / Renderer::kVirtualHeight;
    const std::uint32_t worldMask = Layers::kAllMask & ~Layers::Bit(Layers::kUI);
    GameObject* mainObj = GameObject::Create("MainCamera");
    mainObj->transform()->SetPosition({0, 6});
    auto* mainCam = mainObj->AddComponentInit<Camera>([&](Camera& c) {
        c.orthographicSize = BattleArena::kMainCameraSize;
        c.cullingMask = worldMask;
        c.backgroundColor = Color::RGB(12, 14, 30);
    });
    auto* mainRig = mainObj->AddComponentInit<CameraRig>([&](CameraRig& r) {
        r.offset = {0, 0.5f};
        r.bounds.enabled = true;
        r.bounds.bottom = BattleArena::kBoundsBottom;
        r.bounds.top = BattleArena::kCeilingY;
        r.bounds.right = aspect * (r.bounds.top - r.bounds.bottom) * 0.5f;
        r.bounds.left = -r.bounds.right;
    });
    mainObj->AddComponent<CameraShake>();

    GameObject* ctrlObj = GameObject::Create("CameraCtrl");
    ctrlObj->transform()->SetPosition({0, 6});
    GameObject* secondObj = GameObject::Create("SecondCamera");
    secondObj->transform()->SetPosition({0, 6});
    auto* secondCam = secondObj->AddComponentInit<Camera>([&](Camera& c) {
        c.orthographicSize = CameraCtrl::kFocusStartSize;
        c.depth = CameraCtrl::kUnderDepth;
        c.cullingMask = worldMask;
        c.backgroundColor = mainCam->backgroundColor;
    });
    auto* secondRig = secondObj->AddComponent<CameraRig>();
    secondRig->AddCameraTarget(ctrlObj->transform(), 1, 1, 0);
    // Speed lines streaming past a close-up.
    GameObject* windy = GameObject::Create("WindyEff", secondObj);
    auto* windyEff = windy->AddComponentInit<ParticleSystem>([](ParticleSystem& p) {
        ParticleSettings& w = p.settings;
        w.shape = ParticleShape::Spark;
        w.burst = 0;
        w.rate = 70;
        w.duration = 1;
        w.loop = true;
        w.maxParticles = 90;
        w.lifetimeMin = 0.2f;
        w.lifetimeMax = 0.35f;
        w.speedMin = 26;
        w.speedMax = 40;
        w.direction = 180;
        w.spread = 4;
        w.emitRadius = 7;
        w.emitOffset = {9, 0};
        w.sizeMin = 0.08f;
        w.sizeMax = 0.16f;
        w.colorA = Color::RGB(255, 255, 255, 170);
        w.colorB = Color::RGB(200, 230, 255, 120);
        w.colorEnd = Color::RGB(200, 230, 255, 0);
        w.playOnEnable = false;
    });
    windy->SetActive(false);

    // The side walls; the camera controller fits them and the side bounds to the screen.
    GameObject* walls[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        GameObject* wall = walls[i] = GameObject::Create(i == 0 ? "BorderLeft" : "BorderRight");
        wall->layer = Layers::kBorder;
        wall->transform()->SetPosition({(i == 0 ? -1.f : 1.f) * 37.f, BattleArena::kCeilingY * 0.5f});
        wall->AddComponentInit<BoxCollider2D>([](BoxCollider2D& c) { c.size = {2.f, BattleArena::kCeilingY + 20.f}; });
    }
    auto* cameraCtrl = ctrlObj->AddComponentInit<CameraCtrl>([&](CameraCtrl& c) {
        c.camera = mainCam;
        c.secondCamera = secondCam;
        c.mainRig = mainRig;
        c.secondRig = secondRig;
        c.windyEff = windyEff;
        c.focusSize = 5;
        c.borderLeftTrans = walls[0];
        c.borderRightTrans = walls[1];
    });

    // ---- effects of the manager
    GameObject* transformObj = GameObject::Create("TransformerEff");
    auto* transformEff = transformObj->AddComponentInit<ParticleSystem>([](ParticleSystem& p) {
        p.settings = ParticlePresets::Explosion(Color::RGB(255, 214, 90));
        p.settings.burst = 70;
        p.settings.maxParticles = 90;
        p.settings.speedMax = 14;
        p.settings.sizeMax = 1.2f;
        p.settings.playOnEnable = false;
    });
    GameObject* landingObj = GameObject::Create("EndLandingEff");
    auto* landingEff = landingObj->AddComponentInit<ParticleSystem>([](ParticleSystem& p) {
        p.settings = ParticlePresets::Dust();
        p.settings.burst = 26;
        p.settings.maxParticles = 40;
        p.settings.speedMax = 4;
        p.settings.playOnEnable = false;
    });

    // ---- the manager: it places one of the arenas as it wakes
    GameObject* gpObj = GameObject::Create("GPV3");
    auto* loader = gpObj->AddComponentInit<SceneLoader>([](SceneLoader& l) {
        l.SetDelay(2.f);
        l.SetIndex(1);
    });
    auto* gp = gpObj->AddComponentInit<GPV3>([&](GPV3& g) {
        g.sceneLoader = loader;
        g.gameDevMode = GameplayMode::Normal;
        g.mapPrefabs = BattleArenaTemplates();
        g.mapPos = {0, 0};
        g.cameraCtrl = cameraCtrl;
        g.transformerEff = transformEff;
        g.transformerSound.audioClip = "transform";
        g.endLandingEff = landingEff;
        g.signPlayerSprite = Color::RGB(255, 226, 72);
    });

    // ---- on-screen controls, drawn by their own camera over the arena
    GameObject* btnCamObj = GameObject::Create("BtnCamera");
    btnCamObj->transform()->SetPosition(kControlsOrigin);
    auto* btnCam = btnCamObj->AddComponentInit<Camera>([](Camera& c) {
        c.orthographicSize = 3.6f;
        c.depth = 10;
        c.cullingMask = Layers::Bit(Layers::kUI);
        c.clearFlags = CameraClearFlags::DepthOnly;
    });
    GameObject* btns = GameObject::Create("Btns");
    btns->layer = Layers::kUI;
    btns->transform()->SetPosition(kControlsOrigin);
    GameObject* stickObj = GameObject::Create("JoystickMove", btns);
    stickObj->layer = Layers::kUI;
    stickObj->transform()->localPosition = {-5.15f, -2.3f};
    stickObj->AddComponentInit<VirtualJoystick>([&](VirtualJoystick& j) {
        j.camera = btnCam;
        j.radius = 0.95f;
        j.knobRadius = 0.4f;
        j.baseColor = Color::RGB(190, 210, 255, 55);
        j.knobColor = Color::RGB(235, 242, 255, 150);
    });
    // The HUD: top bar with both bars, pause, the panels and the ready count-in.
    BattleHud hud = BuildBattleHud({btnCam, btns});
    GameObject* btnTransform = nullptr;
    for (const ButtonLook& b : kButtons) {
        GameObject* go = GameObject::Create(b.name, btns);
        go->layer = Layers::kUI;
        go->transform()->localPosition = b.pos;
        auto* button = go->AddComponentInit<VirtualButton>([&](VirtualButton& v) {
            v.camera = btnCam;
            v.radius = b.radius;
            v.label = b.label;
            v.normalColor = b.color;
            v.pressedColor = Color::Lerp(b.color, Color::White(), 0.45f).WithAlpha(1);
            v.labelColor = Color::RGB(18, 18, 30, 220);
        });
        BtnEffectV3* gate = b.ki > 0 ? AddBtnEffect(button, b.ki) : nullptr;
        if (std::string(b.name) == "BtnTransform") {
            btnTransform = go;
            gp->btnTransform = gate;
        }
    }
    if (btnTransform) btnTransform->SetActive(false);  // shown for a hero that can transform

    // The beam clash and its tap button, in the middle of the controls, shown during a clash.
    auto* clash = GameObject::Create("BeamClash")->AddComponent<Skill2Type2CollisionCtrl>();
    GameObject* tapObj = GameObject::Create("BtnBeamPower", btns);
    tapObj->layer = Layers::kUI;
    tapObj->transform()->localPosition = {0, -1.7f};
    auto* tap = tapObj->AddComponentInit<VirtualButton>([&](VirtualButton& v) {
        v.camera = btnCam;
        v.radius = 0.8f;
        v.label = "TAP!";
        v.normalColor = Color::RGB(255, 236, 120, 220);
        v.pressedColor = Color::RGB(255, 255, 230, 255);
        v.labelColor = Color::RGB(60, 30, 10);
    });
    ae::Ref<Skill2Type2CollisionCtrl> clashRef(clash);
    tap->onPointerDown.Subscribe([clashRef] {
        if (clashRef) clashRef->AddPlayerPower();
    });
    clash->btnBeamPower = tapObj;
    tapObj->SetActive(false);


    // ---- the two fighters' controllers, wired to each other
    auto* player = GameObject::Create("InputPlayerCtrl")->AddComponentInit<InputPlayerCtrlV3>([&](InputPlayerCtrlV3& c) {
        SetFighterValues(c, true);
        c.heroBarCtrl = hud.heroBar;
    });
    auto* enemy = GameObject::Create("InputEnemyCtrl")->AddComponentInit<InputEnemyCtrlV3>([&](InputEnemyCtrlV3& c) {
        SetFighterValues(c, false);
        c.enemyBarCtrl = hud.enemyBar;
        c.debug = false;  // no diagnostic rays in play
    });
    player->targetInputCtrl = enemy;
    enemy->targetInputCtrl = player;
    gp->inputPlayerCtrl = player;
    gp->inputEnemyCtrl = enemy;
    gpObj->AddComponent<TransformHooks>();
    BindEndOfFightButtons(hud, gp);

    // ---- the sounds of the fight
    GameObject::Create("GPSoundCtrl")->AddComponent<GPSoundCtrl>();  // its default clips

    // A developer run may let the test bot play the player's side.
    if (AppOptions::Get().autoplay) BattleBot::Attach(AppOptions::Get().seedSet ? AppOptions::Get().seed : 1);
    return true;
}
