// hud_shot OUT_DIR: the battle HUD over an arena with two fighters standing, stepped at a fixed
// 1/60 s: the count-in, the fight's top bar with dimmed buttons and the warning, the knock-out,
// the win panel's looks with the coin count-up, the loss panel, pause with its sub-panels and the
// loading view, each written as OUT_DIR/NN_name.png. Needs a display (xvfb-run when there is none).
#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/fighter/btn_effect_v3.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/battle_scene.h"
#include "battle/scene/enemy_bar_ctrl.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "battle/scene/gpui_ctrl.h"
#include "battle/scene/hero_bar_ctrl.h"
#include "battle/scene/hud_builder.h"
#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/pool/pool.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"
#include "heroes/hero_classes.h"
#include "engine/ui/ui.h"

namespace {

using ae::Color;
using ae::GameObject;

constexpr float kFrame = 1.f / 60.f;
// These ids choose the body asset and name in Fighter and, again, the avatar in each bar, so a
// fighter and its bar stay matched when an id is changed here.
constexpr int kPlayerHero = 6, kEnemyHero = 21;

// One on-screen button. pos is local to the Btns object, which stands at the same point as
// BtnCamera, so {0, 0} is the middle of that camera's view.
struct ButtonSpot {
    const char* name;
    const char* label;
    ae::Vec2 pos;
    float radius;
    Color color;
    float ki;  // Ki gate; 0: none
};

// The gates come from InputControllerV3's own constants, so the dimming follows the Ki costs
// defined there. Attack, block and Ki charging have a gate of 0.
const ButtonSpot kButtons[] = {
    {"BtnAttack", "ATK", {5.25f, -2.3f}, 0.7f, Color::RGB(255, 112, 84, 210), 0},
    {"BtnDefense", "BLOCK", {3.95f, -2.72f}, 0.5f, Color::RGB(92, 156, 255, 200), 0},
    {"BtnFlash", "DASH", {5.55f, -0.98f}, 0.5f, Color::RGB(84, 232, 220, 200), InputControllerV3::kFlashKi},
    {"BtnBuff", "KI", {4.2f, -1.5f}, 0.5f, Color::RGB(255, 214, 84, 200), 0},
    {"BtnSkill1", "S1", {2.75f, -2.85f}, 0.45f, Color::RGB(196, 132, 255, 200), InputControllerV3::kSkill1Ki},
    {"BtnSkill2", "S2", {2.9f, -1.78f}, 0.45f, Color::RGB(232, 108, 255, 200), InputControllerV3::kSkill2Ki},
    {"BtnSkill3", "ULT", {3.55f, -0.72f}, 0.48f, Color::RGB(255, 84, 176, 210), InputControllerV3::kSkill3Ki},
    {"BtnTransform", "FORM", {5.55f, 0.25f}, 0.45f, Color::RGB(255, 190, 60, 210), InputControllerV3::kTransformKi},
};

// Makes a controller with its body already spawned. It never returns null: if the asset does not
// load, the controller comes back with no body, name or maxima set, and callers can still wire it
// up.
InputControllerV3* Fighter(const char* name, int heroId, ae::Vec2 pos, bool facingLeft) {
    auto asset = HeroAsset::Load(GPV3::HeroAssetPath(heroId));
    auto* c = GameObject::Create(name)->AddComponent<InputControllerV3>();
    if (!asset) return c;
    CoreControllerV3* body = c->SpawnBody(*asset, pos, 0);
    if (body) {
        c->coreCtrl = body;
        // A negative x scale mirrors the body, so the opponent on the right faces the player.
        if (facingLeft) body->transform()->localScale = {-1, 1};
    }
    c->heroName = HeroesData::GetHeroName(heroId);
    c->maxHp = asset->maxHp;
    c->maxKi = asset->maxKi;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "hud_shot";
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "hud_shot: no display (try xvfb-run)\n");
        return 1;
    }
    RegisterHeroClasses();
    int written = 0;
    {
        ae::World world;
        // With a fixed seed and a fixed step, random choices repeat from one run to the next, so
        // pictures from two runs can be compared.
        ae::Random::InitState(11);
        world.time.fixedDeltaTime = kFrame;
        ae::Pools::Create(CoreControllerV3::kSkillPool);

        // The arena and the world camera.
        auto arenas = BattleArenaTemplates();
        // With no template available the run goes on without an arena behind the fighters.
        if (!arenas.empty()) ae::Instantiate(arenas[0], {0, 0}, 0);
        auto* camObj = GameObject::Create("MainCamera");
        camObj->transform()->SetPosition({0, 8});
        camObj->AddComponentInit<ae::Camera>([](ae::Camera& c) {
            c.orthographicSize = BattleArena::kMainCameraSize;
            // Everything but the UI layer. The button camera below takes that layer alone, so
            // neither camera draws what belongs to the other.
            c.cullingMask = ae::Layers::kAllMask & ~ae::Layers::Bit(ae::Layers::kUI);
        });

        auto* gp = GameObject::Create("GPV3")->AddComponentInit<GPV3>([](GPV3& g) { g.dontLoadMap = true; });
        auto* sound = GameObject::Create("GPSoundCtrl")->AddComponent<GPSoundCtrl>();
        sound->sound = false;  // pictures only

        // The on-screen controls on their own camera.
        const ae::Vec2 origin{1000, 0};
        auto* btnCamObj = GameObject::Create("BtnCamera");
        btnCamObj->transform()->SetPosition(origin);
        auto* btnCam = btnCamObj->AddComponentInit<ae::Camera>([](ae::Camera& c) {
            c.orthographicSize = 3.6f;
            c.depth = 10;
            c.cullingMask = ae::Layers::Bit(ae::Layers::kUI);
            // Clearing depth only keeps the arena picture already drawn, and the higher depth puts
            // the controls on top of it.
            c.clearFlags = ae::CameraClearFlags::DepthOnly;
        });
        auto* btns = GameObject::Create("Btns");
        btns->layer = ae::Layers::kUI;
        btns->transform()->SetPosition(origin);
        auto* stick = GameObject::Create("JoystickMove", btns);
        stick->layer = ae::Layers::kUI;
        stick->transform()->localPosition = {-4.9f, -1.85f};
        stick->AddComponentInit<ae::VirtualJoystick>([&](ae::VirtualJoystick& j) {
            j.camera = btnCam;
            j.radius = 1.1f;
            j.knobRadius = 0.46f;
        });

        BattleHud hud = BuildBattleHud({btnCam, btns});
        world.Step(kFrame);  // the manager's set-up runs without fighters

        auto* p1 = Fighter("Player", kPlayerHero, {-5, BattleArena::kStandY}, false);
        auto* p2 = Fighter("Enemy", kEnemyHero, {5, BattleArena::kStandY}, true);
        p2->inputType = InputType::COM;
        gp->inputPlayerCtrl = p1;
        gp->inputEnemyCtrl = p2;
        for (const ButtonSpot& b : kButtons) {
            auto* go = GameObject::Create(b.name, btns);
            go->layer = ae::Layers::kUI;
            go->transform()->localPosition = b.pos;
            auto* v = go->AddComponentInit<ae::VirtualButton>([&](ae::VirtualButton& v) {
                v.camera = btnCam;
                v.radius = b.radius;
                v.label = b.label;
                v.normalColor = b.color;
                // 45% of the way to white, then opaque, where the normal colours are translucent.
                // For BtnAttack green goes from 112 to about 176 and blue from 84 to about 161.
                v.pressedColor = Color::Lerp(b.color, Color::White(), 0.45f).WithAlpha(1);
                v.labelColor = Color::RGB(18, 18, 30);
            });
            if (b.ki > 0) AddBtnEffect(v, b.ki);
        }

        // The bars as the controllers fill them when their heroes spawn.
        for (auto [ctrl, bar] : {std::pair<InputControllerV3*, BarController*>{p1, hud.heroBar},
                                 std::pair<InputControllerV3*, BarController*>{p2, hud.enemyBar}}) {
            // Subscribed before ResetHp and ResetKi below, so that changes raised by those calls
            // reach the bars too. bar is captured by value because the loop variable is gone by
            // the time later changes arrive.
            ctrl->onHpChange.Subscribe([bar](float hp, float max) { bar->OnHpChange(hp, max); });
            ctrl->onKiChange.Subscribe([bar](float ki, float max) { bar->OnKiChange(ki, max); });
            bar->SetHeroName(ctrl->heroName);
            bar->SetHeroImg(HeroesMng::Instance()->GetGPAvatar(ctrl == p1 ? kPlayerHero : kEnemyHero), false);
            ctrl->ResetHp(ctrl->maxHp, ctrl->maxHp);
            ctrl->ResetKi(100, ctrl->maxKi);
        }
        world.Step(kFrame);

        // Two steps have been taken by now, one before the fighters existed and one after, so the
        // count starts at two frames.
        double t = 2 * kFrame;
        // Steps the world up to an absolute time in seconds, not for a duration; a time already
        // passed does nothing. The small tolerance keeps rounding in the running sum from costing
        // an extra frame. until(1.2) is frame 72, so it takes 70 steps after the first two.
        auto until = [&](double at) {
            while (t < at - 1e-6) {
                world.Step(kFrame);
                t += kFrame;
            }
        };
        // Draws the current state without stepping, so callers run until() first. The capture has
        // to be requested before Render and saved after it. Names carry fixed numbers, so a failed
        // save leaves a gap and does not renumber the rest.
        auto shot = [&](const std::string& name) {
            renderer->CaptureNextFrame();
            world.Module<ae::RenderRegistry>().Render(*renderer);
            std::string path = out + "/" + name + ".png";
            if (renderer->SaveScreenshot(path)) {
                ++written;
                std::printf("%s\n", path.c_str());
            }
        };

        until(1.2);
        shot("01_ready");
        until(2.15);
        shot("02_fight");

        // Mid-fight: the player low on Ki (its skill buttons dim), the opponent just hit.
        until(4.0);
        p1->SetHp(p1->maxHp * 0.64f);
        p1->SetCurrentKi(64.7f);
        p2->SetCurrentKi(182);
        p2->SetHp(p2->maxHp * 0.71f);
        until(4.8);
        // The second hit, from 71% to 42%, lands 0.25 s (15 frames) before the picture.
        p2->SetHp(p2->maxHp * 0.42f);
        hud.ui->ShowWarningText();
        hud.ui->ShowBtnTest();
        until(5.05);
        shot("03_fight_hud");
        hud.ui->HideBtnTest();

        until(6.0);
        // No real fight is played, so its end is set by hand: a blow overshooting zero by 35, the
        // launching flag cleared, the pause button hidden, then the panel.
        p2->SetHp(-35);
        gp->gameLaunching = false;
        hud.ui->HideBtnPause();
        hud.ui->ShowKOPanel(true);
        until(7.25);
        shot("04_ko");

        until(9.6);
        // The reward is filled in before the panel that presents it is opened.
        gp->gameReward = EntityReward(1500, 0, -1);
        hud.ui->ShowPanelWin();
        until(10.0);
        shot("05_win_reward");

        GPCollectEffectMng* counter = hud.ui->panelWin->effectMng;
        // 12840 stands for the balance before the reward. The counter is set to it first, then
        // sent to 14340 once the coins are launched, and the picture is taken 0.35 s (21 frames)
        // into the change.
        counter->curCoins = 12840;
        hud.ui->ShowCollectEffect();
        counter->SetCoin(counter->curCoins);
        until(10.1);
        hud.ui->LaunchCollectCoinEffect();
        until(10.2);
        counter->ChangeCoin(12840 + 1500);
        until(10.55);
        shot("06_win_collect");
        until(12.0);
        hud.ui->HideCollectEffect();

        // 1500 becomes 4500, again before the panel is shown.
        gp->gameReward.coin *= 3;
        hud.ui->ShowPanelRewardAds();
        until(12.3);
        shot("07_win_after_video");

        // Mode and level are set before ShowPanelNavStory, and the call is repeated after the
        // level changes to get the last level's look.
        gp->battleInfo->mode = GameMode::Story;
        gp->battleInfo->storyLevel = 4;
        hud.ui->ShowPanelNavStory();
        until(12.6);
        shot("08_win_story");
        gp->battleInfo->storyLevel = 8;
        hud.ui->ShowPanelNavStory();
        until(12.9);
        shot("09_win_story_last");
        hud.ui->HidePanelVersusWin();

        hud.ui->ShowPanelVersusLoss();
        until(13.4);
        shot("10_loss");
        hud.ui->HidePanelVersusLoss();

        // The pause button has been hidden since the knock-out, so it is brought back before it is
        // clicked.
        hud.ui->ShowBtnPause();
        hud.btnPause->Click();
        until(13.9);
        shot("11_pause");
        hud.btnSetting->Click();
        until(14.3);
        shot("12_settings");
        // Each sub-panel is closed before the next is opened, so that each picture shows one of
        // them over the pause panel.
        hud.ui->HidePanelSetting();
        hud.btnControl->Click();
        until(14.7);
        shot("13_controls");
        hud.ui->HidePanelControl();
        hud.btnQuit->Click();
        until(15.1);
        shot("14_quit");
        // Declining to quit and then resuming leaves the pause, so its panels do not cover the
        // remaining pictures.
        hud.btnQuitNo->Click();
        hud.btnResume->Click();

        hud.ui->HideBtns();
        until(15.5);
        shot("15_close_up_controls_hidden");
        hud.ui->ShowBtns();

        hud.ui->ShowLoadSceneView();
        until(15.9);
        shot("16_loading");
    }
    // The world ended with the block above, so the renderer is released only after everything it
    // drew is gone.
    renderer.reset();
    std::printf("hud_shot: %d screenshots in %s\n", written, out.c_str());
    // One saved picture is enough for success; the printed count tells whether all sixteen were
    // written.
    return written > 0 ? 0 : 1;
}
