#include "app/game_scenes.h"

#include <cmath>
#include <vector>

#include "engine/core/app_options.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/device/scene_loader.h"
#include "engine/ui/ui.h"
#include "battle/scene/battle_scene.h"
#include "heroes/hero_classes.h"
#include "data/db.h"
#include "engine/core/log.h"
#include "engine/input/raw_input.h"
#include "services/boot_scene.h"
#include "services/g_boot.h"

namespace {

using namespace ae;

// Until the menu exists the title screen offers one quick Versus fight: two random available
// heroes at the saved Versus difficulty, handed over the way the menu will.
void LaunchQuickFight() {
    if (SceneLoader::LaunchUnderWay()) return;  // pressed again while the fight loads
    Db* db = FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess()) {
        Log::Warn("Quick fight: the game state is not loaded yet");
        return;
    }
    auto ids = db->GetRandomVersusHeroIds();
    db->battleInfo = std::make_shared<EntityBattleInfo>(GameMode::Versus, ids[0], ids[1], db->aiVersusLvl);
    if (GBoot* boot = GBoot::Existing())
        boot->LoadGamePlay();
    else
        World::Current().LoadScene(2);
}

// Escape quits and Enter starts the quick fight while this object lives.
class QuitOnEscape : public Behaviour {
public:
    void OnEnable() override { AppOptions::Get().escapeQuits = true; }
    void OnDisable() override { AppOptions::Get().escapeQuits = false; }
    void Update() override {
        if (RawInput::GetKeyDown(Key::Enter)) LaunchQuickFight();
    }
};

void Backdrop(Renderer& r, const Rect& rc, Color) {
    const Color top = Color::RGB(10, 12, 26), bottom = Color::RGB(30, 16, 46);
    Vec2 a{rc.x, rc.y}, b{rc.x + rc.w, rc.y}, c{rc.x + rc.w, rc.y + rc.h}, d{rc.x, rc.y + rc.h};
    r.FillTriangles({a, b, c, a, c, d}, {top, top, bottom, top, bottom, bottom});
    // A soft aura behind the title: a radial fade from the centre to a clear rim.
    const Vec2 centre{rc.x + rc.w * 0.5f, rc.y + rc.h * 0.4f};
    const Color core = Color::RGB(90, 140, 255, 120), mid = Color::RGB(70, 90, 230, 44), rim = mid.WithAlpha(0);
    std::vector<Vec2> pts;
    std::vector<Color> cols;
    constexpr int kSeg = 96;
    for (int i = 0; i < kSeg; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / kSeg, a1 = 2 * kPi * static_cast<float>(i + 1) / kSeg;
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        Vec2 m0 = centre + d0 * 190.f, m1 = centre + d1 * 190.f, o0 = centre + d0 * 520.f, o1 = centre + d1 * 520.f;
        pts.insert(pts.end(), {centre, m0, m1, m0, o0, o1, m0, o1, m1});
        cols.insert(cols.end(), {core, mid, mid, mid, rim, rim, mid, rim, mid});
    }
    r.FillTriangles(pts, cols);
}

// Until the menu exists, build index 1 is a plain scene with the game's title.
bool BuildTitle() {
    UICanvas* canvas = ui::Canvas("TitleCanvas");
    GameObject* root = canvas->gameObject();
    root->AddComponent<QuitOnEscape>();
    ui::Panel(root, "Background", ui::Fill(), Color::White())->customDraw = Backdrop;

    ui::Label(root, "TitleShadow", ui::Center(4, 66, 1000, 140), "Aura Duel", 104, Color::RGB(40, 20, 90, 200),
              TextAlign::Center, true);
    ui::Label(root, "Title", ui::Center(0, 72, 1000, 140), "Aura Duel", 104, Color::RGB(240, 246, 255),
              TextAlign::Center, true);
    ui::Panel(root, "Rule", ui::Center(0, -6, 420, 3), Color::RGB(110, 190, 255, 180));
    ui::Label(root, "Subtitle", ui::Center(0, -40, 1000, 40), "One-on-one fighting", 28, Color::RGB(170, 186, 220));

    ui::Button(root, "BtnQuickFight", ui::Center(0, -150, 300, 72), "FIGHT", Color::RGB(230, 120, 40),
               LaunchQuickFight, 34);
    ui::Label(root, "Hint", ui::Anchor({0, 0}, {24, 16}, {400, 24}), "Enter fights, Esc quits", 16, Color::RGB(110, 120, 150),
              TextAlign::Left);
    ui::Label(root, "Version", ui::Anchor({1, 0}, {-24, 16}, {200, 24}), std::string("v") + AURA_VERSION, 16,
              Color::RGB(110, 120, 150), TextAlign::Right);
    return true;
}

}  // namespace

void RegisterGameScenes(World& world) {
    RegisterHeroClasses();  // before any hero asset is read
    world.RegisterScene(0, "Boot", BuildBootScene);
    world.RegisterScene(1, "Menu", BuildTitle);
    world.RegisterScene(2, "Battle", BuildBattleScene);
}
