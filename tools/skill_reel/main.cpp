// skill_reel OUT_DIR HERO [SKILL 2|3] [ENEMY] [EVERY]: the battle scene with HERO against ENEMY
// (default 8), stepped at a fixed 1/60 s with a fixed seed; once the fight runs, the player casts
// the skill, and every EVERY-th frame (default 6) of the next 4.5 s is written as
// OUT_DIR/frame_NNN.png. Needs a display (run it under xvfb-run when there is none).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_scenes.h"
#include "battle/fighter/input_player_ctrl_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/core/app_options.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/virtual_input.h"
#include "engine/render/render_registry.h"
#include "engine/render/sdl_renderer.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: skill_reel OUT_DIR HERO [SKILL 2|3] [ENEMY] [EVERY]\n");
        return 2;
    }
    std::string out = argv[1];
    ae::AppOptions& o = ae::AppOptions::Get();
    o.scene = 2;
    o.hero = std::atoi(argv[2]);
    int skill = argc > 3 ? std::atoi(argv[3]) : 3;
    o.enemy = argc > 4 ? std::atoi(argv[4]) : 8;
    int every = argc > 5 ? std::max(1, std::atoi(argv[5])) : 6;
    if (std::string why = FightOptionsError(o); !why.empty()) {
        std::fprintf(stderr, "skill_reel: %s\n", why.c_str());
        return 2;
    }
    std::filesystem::create_directories(out);
    auto renderer = ae::SdlRenderer::Create();
    if (!renderer) {
        std::fprintf(stderr, "skill_reel: no display (try xvfb-run)\n");
        return 1;
    }
    int written = 0;
    {
        ae::World world;
        ae::Random::InitState(7);
        RegisterGameScenes(world);
        world.LoadScene(2);
        const float dt = 1.f / 60.f;
        int armed = -1, cast = -1;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            GPV3* gp = GPV3::Instance.get();
            InputControllerV3* p = gp ? gp->inputPlayerCtrl.get() : nullptr;
            if (armed < 0 && gp && gp->gameLaunching && p && p->ready) armed = frame + 30;
            // Full Ki and the skill's button, as a player casts it, until the cast is under way.
            // The cast has paid its Ki (a base body sets no flag of its own).
            float cost = skill == 2 ? InputControllerV3::kSkill2Ki : InputControllerV3::kSkill3Ki;
            bool casting = p && armed >= 0 && frame > armed && p->currentKi() <= p->maxKi - cost + 1;
            if (cast < 0 && casting) cast = frame;
            if (cast < 0 && armed >= 0 && frame >= armed && (frame - armed) % 10 == 0 && p) {
                p->ResetKi(p->maxKi, p->maxKi);
                ae::VirtualInput::Current().scripted().Tap(skill == 2 ? "BtnSkill2" : "BtnSkill3");
            }
            world.Step(dt);
            bool keep = cast >= 0 && frame >= cast && frame < cast + 270 && (frame - cast) % every == 0;
            if (keep) renderer->CaptureNextFrame();
            world.Module<ae::RenderRegistry>().Render(*renderer);
            if (keep) {
                char name[64];
                std::snprintf(name, sizeof name, "/frame_%03d.png", frame - cast);
                if (renderer->SaveScreenshot(out + name)) ++written;
            }
            if (cast >= 0 && frame >= cast + 270) break;
        }
    }
    renderer.reset();
    std::printf("skill_reel: %d frames in %s\n", written, out.c_str());
    return written > 0 ? 0 : 1;
}
