// fighter_reel OUT_DIR [EVERY]: a scripted exchange between two base fighters in a bare arena,
// stepped at a fixed 1/60 s with a fixed seed, every EVERY-th frame written as OUT_DIR/frame_NNN.png.
// Needs a display (run it under xvfb-run when there is none).
#include <cstdio>
#include <filesystem>
#include <string>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_shake.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/pool/pool.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Ground and walls, drawn as plain bands.
class ArenaLook : public ae::Drawable {
public:
    // World y points up and screen y points down, so the helper takes the lower-left and
    // upper-right world corners and starts from the upper-left on screen. The thin grass band
    // overlaps the ground and must be drawn after it.
    void Draw(ae::Renderer& r, const ae::CameraView& v) override {
        auto rect = [&](ae::Vec2 a, ae::Vec2 b, ae::Color c) {
            ae::Vec2 p = v.WorldToScreen({a.x, b.y}), q = v.WorldToScreen({b.x, a.y});
            r.FillRect({p.x, p.y, q.x - p.x, q.y - p.y}, c);
        };
        rect({-40, -6}, {40, 0}, ae::Color::RGB(70, 58, 48));
        rect({-40, -0.15f}, {40, 0}, ae::Color::RGB(120, 170, 90));
        rect({-22, 0}, {-20, 30}, ae::Color::RGB(40, 44, 64));
        rect({20, 0}, {22, 30}, ae::Color::RGB(40, 44, 64));
    }
};

// Renews the geometry, takes pending hits (bouncing a push off a sensed border, as the hit
// states do) and goes back to its idle look after a hit.
class ReelFighter : public InputControllerV3 {
public:
    // Set when a hit ends and cleared by Update once the fighter is back in its idle look.
    bool afterHit = false;
    void Update() override {
        UpdateGeometry();
        if (currentHitInfo && currentHitInfo->pending()) {
            HitInfo& h = *currentHitInfo;
            // Turns a push around when it points at a border the fighter already touches: x of -1
            // at the left border becomes +1. This must happen before LaunchHit below takes the
            // pending hit. One axis is turned at most, with the sides checked first.
            if ((inputBorderLeft && h.director.x < 0) || (inputBorderRight && h.director.x > 0))
                h.director.x = -h.director.x;
            else if ((inputBorderTop && h.director.y > 0) || (inputBorderBot && h.director.y < 0))
                h.director.y = -h.director.y;
        }
        // Runs before the pending hit is launched. The other way round, the idle look could
        // replace a hit that started in this same update.
        if (afterHit && !hitTracker.running()) {
            afterHit = false;
            LaunchIdle();
        }
        if (inputHit->pending()) LaunchHit();
    }
    void EndHit() override {
        InputControllerV3::EndHit();
        afterHit = true;
    }
    void EndFlash() override { EndFlashEff(); }
};

// Builds the hero description in memory, so the reel needs no asset file. The colour top serves
// both as the palette entry and as the aura.
ae::Json Asset(int id, const char* name, const char* skin, const char* top) {
    ae::Json j = {{"heroId", id}, {"heroName", name},
                  {"stats", {{"power", 120}, {"maxHp", 1000}, {"maxKi", 200}}},
                  {"look", {{"skin", skin}, {"palette", {{"top", top}}}, {"aura", top}}},
                  {"skills", {{"skill1Pbs", {{"class", "Skill1V3"}, {"speed", 16}, {"lifeTime", 2}, {"ratio", 0.05},
                                             {"magnitude", 1.5}, {"duration", 0.39}, {"delay", 0.1},
                                             {"radius", 0.45}}}}}};
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "fighter_reel";
    // Text that is not a number becomes 0 and is raised to 1, which also keeps the modulo below
    // valid. The default of 6 picks 55 of the 330 frames.
    int every = argc > 2 ? std::max(1, std::atoi(argv[2])) : 6;
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "fighter_reel: no display (try xvfb-run)\n");
        return 1;
    }
    // Declared outside the block because the exit code needs it after the world is gone.
    int written = 0;
    {
        ae::World world;
        // A fixed seed together with the fixed step makes the random draws repeat from run to run.
        ae::Random::InitState(7);
        world.time.fixedDeltaTime = kFrame;
        world.SetExecutionOrder<ReelFighter>(-10);

        // Boxes are placed by their centres. The floor's top is at y 0 and the walls' inner faces
        // at x -20 and 20, the same edges that ArenaLook paints, so change them together.
        auto box = [](const char* name, ae::Vec2 pos, ae::Vec2 size, int layer) {
            auto* go = ae::GameObject::Create(name);
            go->layer = layer;
            go->transform()->SetPosition(pos);
            go->AddComponent<ae::BoxCollider2D>()->size = size;
        };
        box("floor", {0, -1}, {80, 2}, ae::Layers::kBorder);
        // Same box as the floor but on another layer, because the fighters sense borders and
        // ground through separate masks.
        box("ground", {0, -1}, {80, 2}, ae::Layers::kGround);
        box("wallL", {-21, 15}, {2, 40}, ae::Layers::kBorder);
        box("wallR", {21, 15}, {2, 40}, ae::Layers::kBorder);
        ae::GameObject::Create("Arena")->AddComponent<ArenaLook>()->sortingOrder = -200;
        ae::Pools::Create(CoreControllerV3::kSkillPool);
        auto* gp = ae::GameObject::Create("GP")->AddComponent<GPV3>();
        gp->signPlayerSprite = ae::Color::RGB(255, 230, 80);
        auto* camObj = ae::GameObject::Create("MainCamera");
        auto* cam = camObj->AddComponent<ae::Camera>();
        cam->orthographicSize = 7;
        auto* rig = camObj->AddComponent<ae::CameraRig>();
        rig->offset = {0, 2.5f};
        camObj->AddComponent<ae::CameraShake>();
        auto* camera = ae::GameObject::Create("CameraCtrl")->AddComponent<CameraCtrl>();
        camera->mainRig = rig;
        gp->cameraCtrl = camera;

        // Creates a controller and its body for one side. The tags and layers mirror each other:
        // the "Player" side uses "PlayerSkill" and looks for "Enemy" and "EnemySkill".
        auto make = [&](const char* n, ae::Vec2 pos, const ae::Json& j, const char* tag, const char* other, int layer,
                        int otherLayer) {
            auto asset = HeroAsset::FromJson(j, n);
            auto* c = ae::GameObject::Create(n)->AddComponent<ReelFighter>();
            c->targetTag = other;
            c->skillTag = std::string(tag) + "Skill";
            c->targetSkillTag = std::string(other) + "Skill";
            c->targetLayer = ae::Layers::Bit(otherLayer);
            c->borderLayer = ae::Layers::Bit(ae::Layers::kBorder);
            c->groundLayer = ae::Layers::Bit(ae::Layers::kGround);
            CoreControllerV3* b = c->SpawnBody(*asset, pos, 0);
            // Layer and tag go on the body, not on the controller's own object.
            b->gameObject()->layer = layer;
            b->gameObject()->tag = tag;
            c->coreCtrl = b;
            c->ResetHp(1000, 1000);
            c->ResetKi(100, 200);
            c->ready = true;
            b->ready = true;
            InputControllerV3::CameraFollow(b->transform());
            return c;
        };
        auto* p1 = make("P1", {-9, 2.2f}, Asset(6, "Sol", "default", "#d04830"), "Player", "Enemy",
                        ae::Layers::kPlayer, ae::Layers::kEnemy);
        auto* p2 = make("P2", {7, 2.2f}, Asset(7, "Umbra", "dark", "#3060d0"), "Enemy", "Player",
                        ae::Layers::kEnemy, ae::Layers::kPlayer);
        // The two fighters refer to each other, so this has to wait until both exist.
        p1->targetInputCtrl = p2;
        p2->targetInputCtrl = p1;
        p1->coreCtrl->SetPlayerSign();

        // The exchange: a flash in, a five-swing combo, then the other answers with skill-1 shots.
        int step = -1, swingFrame = 0;
        bool landed = false;
        for (int frame = 0; frame < 330; ++frame) {
            if (frame == 20) p1->LaunchFlash();
            // The first swing starts at frame 45 and the others follow 21 frames apart, at 66, 87,
            // 108 and 129.
            if (frame == 45 || (step >= 0 && step < 4 && frame - swingFrame >= 21)) {
                ++step;
                swingFrame = frame;
                landed = false;
                p1->coreCtrl->LaunchAttack(step);
            }
            // Lands at most one hit per swing, on the first frame in which a target is in reach.
            // The flag is cleared when the next swing starts.
            if (step >= 0 && step <= 4 && !landed && p1->inputTarget) {
                landed = true;
                p1->HitTargetByAttack(AttackType::Attack, step);
            }
            // The last swing gets 48 frames to play out, so the idle look returns at frame 177,
            // before the answering shots begin at 190.
            if (step == 4 && frame - swingFrame == 48) {
                p1->LaunchIdle();
                step = 5;
            }
            if (frame == 190 || frame == 215 || frame == 240) p2->LaunchSkill1();
            if (frame == 265) p1->LaunchSkill1();
            world.Step(kFrame);
            // The capture has to be requested before Render, and the screenshot is saved after it.
            if (frame % every == 0) renderer->CaptureNextFrame();
            world.Module<ae::RenderRegistry>().Render(*renderer);
            if (frame % every == 0) {
                char name[64];
                std::snprintf(name, sizeof name, "/frame_%03d.png", frame);
                // Counts saved images only, so a run that could write none ends with exit code 1.
                if (renderer->SaveScreenshot(out + name)) ++written;
            }
        }
        ae::Log::Info(ae::Str("HP after the exchange: ", p1->hp(), " and ", p2->hp()));
        std::printf("fighter_reel: %d frames in %s; HP %.1f and %.1f\n", written, out.c_str(), p1->hp(), p2->hp());
    }
    // The world has already been destroyed at the end of the block above, so nothing in it can
    // still use the renderer when it goes.
    renderer.reset();
    return written > 0 ? 0 : 1;
}
