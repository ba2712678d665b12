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
#include "battle/scene/arena_backdrop.h"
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
// receive, next, end and back (of the loss panel, or of the notice of a fight that could not be
// set up) that has been on screen for a moment is pressed; and a Training fight, which has no
// clock, is left through pause, quit and yes once it is over or has gone on for a while.
class EndOfFightAutoPress : public Behaviour {
public:
    static constexpr float kLookTime = 1.5f;
    static constexpr float kTrainingTime = 40.f;
    std::vector<Ref<UIButton>> order;
    // Pressed only once the fight is over or a Training fight has gone on for kTrainingTime (the
    // pause button is on screen during the fight too), timed in real frames: the pause stops
    // game time.
    std::vector<Ref<UIButton>> afterResult;

    void Update() override {
        std::vector<Ref<UIButton>> shown = order;
        GPV3* gp = GPV3::Instance.get();
        const bool training = gp && gp->battleInfo && gp->battleInfo->mode == GameMode::Training;
        if (training && gp->gameLaunching) trained_ += Time::deltaTime();
        if (gp && (gp->fightEnded() || trained_ >= kTrainingTime))
            shown.insert(shown.end(), afterResult.begin(), afterResult.end());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Ref<UIButton>& b = shown[i];
            if (!b || pressed_.count(b.get()) || !b->gameObject()->activeInHierarchy() || !b->IsInteractable())
                continue;
            if (shown_ != b.get()) {
                shown_ = b.get();
                since_ = 0;
            }
            since_ += i < order.size() ? Time::deltaTime() : Time::unscaledDeltaTime();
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
    float trained_ = 0;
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
    bind(hud.btnSetUpStoppedBack, &GPV3::Quit);  // nothing was fought: leave as quitting does
    if (AppOptions::Get().autoplay)
        gp->gameObject()->AddComponentInit<EndOfFightAutoPress>([&](EndOfFightAutoPress& a) {
            a.order = {hud.btnReceive, hud.btnReceiveAds, hud.btnNext, hud.btnEnd, hud.btnBack, hud.btnSetUpStoppedBack};
            a.afterResult = {hud.btnQuitYes, hud.btnQuit, hud.btnPause};
        });
}

GameObject* Box(GameObject* parent, const std::string& name, Vec2 localPos, Vec2 size, int layer) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = layer;
    go->transform()->localPosition = localPos;
    go->AddComponentInit<BoxCollider2D>([&](BoxCollider2D& c) { c.size = size; });
    return go;
}

}  // namespace

// The colliders' tops, placed for the fighters' downward rays: a fighter coming down senses the
// ground as it reaches kStandY, where the drawn ground meets its feet, and stops there. The floor
// comes within reach just below that: a fighter standing at kStandY does not sense it (a dash
// between two standing fighters is not taken for one into the floor), while a push down, a fall
// or a step down ends where it does, a hair under the drawn ground, and a push turns back up.
constexpr float kGroundReach = 0.05f;  // above kStandY, where the ground is sensed
constexpr float kGroundTop = BattleArena::kStandY - CoreControllerV3::kGroundRay + kGroundReach;
constexpr float kFloorTop = BattleArena::kStandY - CoreControllerV3::kBorderDownRay - BattleArena::kFloorBelowStand;
static_assert(CoreControllerV3::kLossRay == CoreControllerV3::kBorderDownRay,
              "a knocked-out body lies where a push down stops");

std::vector<Prefab> BattleArenaTemplates() {
    std::vector<Prefab> out;
    for (int theme = 0; theme < ArenaBackdrop::ThemeCount(); ++theme) {
        out.push_back([theme](GameObject& root) {
            root.name = "Arena " + ArenaBackdrop::ThemeName(theme);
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

    // ---- world cameras: the main one follows and frames both fighters inside the arena's bounds;
    // the second lies underneath for close-ups.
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
        // Far apart (a long knock-back, a flight), both fighters stay in view, up to the whole arena.
        r.zoom.enabled = true;
        r.zoom.minSize = BattleArena::kMainCameraSize;
        r.zoom.margin = BattleArena::kFramingMargin;
        // Widened, the view opens downward: the ground keeps its height on screen and the
        // fighters stay above the on-screen controls.
        r.zoom.openBottom = true;
        r.zoom.anchorY = 0;
        // Far apart up and down, neither goes under the top bars nor among the controls.
        r.zoom.clearTop = BattleArena::kHudTopShare;
        r.zoom.clearBottom = BattleArena::kControlsShare;
        r.zoom.above = BattleArena::kBodyAbove;
        r.zoom.below = BattleArena::kBodyBelow;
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
