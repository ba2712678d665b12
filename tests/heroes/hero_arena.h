#pragma once
// A headless arena for hero bodies: floor, walls and ceiling, the skill pool, the battle manager
// with the fight under way, the camera with its shakes, the battle sounds, the beam clash
// with its tap button, and two fighters made from hero assets given as JSON. Fixed frame time,
// seeded random source.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/hero_sound_ctrl.h"
#include "battle/fighter/skill2_type2_collision_ctrl.h"
#include "battle/fighter_arena.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "battle/scene/gp_v3.h"
#include "heroes/hero_classes.h"

namespace heroes_test {

using arena::kFrame;

// A fighter's controller that takes pending hits like the battle's and counts what it is told.
class HeroFighter : public arena::TestFighter {
public:
    int skill2Losses = 0;
    void LaunchSkill2Loss() override { ++skill2Losses; }
};

// A beam hero with round numbers; the beam's own values differ from the class defaults.
inline ae::Json BeamHeroJson(int id = 14) {
    return ae::Json::parse(R"({
      "heroId": )" + std::to_string(id) + R"(, "heroName": "Beamer", "body": "Hero14_1_CoreV3",
      "stats": {"power": 100, "maxHp": 5000, "maxKi": 200, "skill2Type": 2},
      "look": {"collider": [1.4, 3.0], "aura": "#40a0ff"},
      "times": {"skill2BuffTime": 1.0, "skill2LaunchTime": 0.5, "skill3BuffTime": 1.2, "skill3LaunchTime": 0.6},
      "sounds": {"skill2Sounds": ["skill_charge", "beam_fire", "beam_loop"],
                 "hitSkill2Sounds": ["hit_skill", "explosion"],
                 "skill3Sounds": ["skill_charge"], "hitSkill3Sounds": ["explosion"]},
      "skills": {
        "skill2Pbs": {"class": "Skill2Type2V3", "speed": 10, "lifeTime": 5, "ratio": 1.5,
                      "magnitude": 3, "duration": 0.8, "radius": 0.4},
        "skill3Pbs": {"class": "Skill3V3_Hero14", "speed": 20, "lifeTime": 3, "radius": 0.6}
      }
    })");
}

// Casts skill 2 or skill 3 (any other number: 3) through a body or a controller.
template <class Caster>
void CastSkill(Caster* who, int skill) {
    if (skill == 2)
        who->LaunchSkill2();
    else
        who->LaunchSkill3();
}

class HeroArena : public ::testing::Test {
protected:
    // Asset of each fighter; a test may change them before calling Build. A path, when set, loads
    // that hero asset instead.
    ae::Json playerJson = BeamHeroJson(14);
    ae::Json enemyJson = BeamHeroJson(23);
    std::string playerAssetPath, enemyAssetPath;
    ae::Vec2 playerPos{-8, 5};
    ae::Vec2 enemyPos{8, 5};

    void SetUp() override {
        ae::Random::InitState(20240611);
        RegisterHeroClasses();
        world.time.fixedDeltaTime = kFrame;
        world.SetExecutionOrder<HeroFighter>(-10);
        Box("floor", {0, -1}, {80, 2}, ae::Layers::kBorder);
        Box("ground", {0, -1}, {80, 2}, ae::Layers::kGround);
        Box("wallL", {-31, 10}, {2, 40}, ae::Layers::kBorder);
        Box("wallR", {31, 10}, {2, 40}, ae::Layers::kBorder);
        Box("ceiling", {0, 31}, {80, 2}, ae::Layers::kBorder);
        pool = ae::Pools::Create(CoreControllerV3::kSkillPool);
        gp = ae::GameObject::Create("GP")->AddComponent<GPV3>();
        gp->SetEnabled(false);  // its close-ups and flags only: no set-up of a fight from the game state
        gp->gameLaunching = true;
        gp->isGameReady = true;
        auto* camObj = ae::GameObject::Create("MainCamera");
        camObj->AddComponent<ae::Camera>();
        rig = camObj->AddComponent<ae::CameraRig>();
        shake = camObj->AddComponent<ae::CameraShake>();
        camera = ae::GameObject::Create("CameraCtrl")->AddComponent<CameraCtrl>();
        camera->mainRig = rig;
        gp->cameraCtrl = camera;
        sounds = ae::GameObject::Create("GPSound")->AddComponent<GPSoundCtrl>();
        sounds->beamLoopSound.audioClip = "beam_loop";
        clash = ae::GameObject::Create("BeamClash")->AddComponent<Skill2Type2CollisionCtrl>();
        button = ae::GameObject::Create("BtnBeamPower");
        button->SetActive(false);
        clash->btnBeamPower = button;
    }
    void TearDown() override { HeroAsset::ClearCache(); }

    // Makes both fighters from their assets and runs their first frame.
    void Build() {
        auto asset = [](const std::string& path, const ae::Json& j, const char* name) {
            return path.empty() ? HeroAsset::FromJson(j, name) : HeroAsset::Load(path);
        };
        auto a1 = asset(playerAssetPath, playerJson, "player hero");
        auto a2 = asset(enemyAssetPath, enemyJson, "enemy hero");
        ASSERT_TRUE(a1 && a2);
        p1 = MakeFighter("P1", a1, playerPos, "Player", "Enemy", ae::Layers::kPlayer, ae::Layers::kEnemy);
        p2 = MakeFighter("P2", a2, enemyPos, "Enemy", "Player", ae::Layers::kEnemy, ae::Layers::kPlayer);
        p1->targetInputCtrl = p2;
        p2->targetInputCtrl = p1;
        Frames(1);
    }

    ae::GameObject* Box(const std::string& name, ae::Vec2 pos, ae::Vec2 size, int layer) {
        return arena::MakeBox(name, pos, size, layer);
    }

    HeroFighter* MakeFighter(const std::string& name, std::shared_ptr<const HeroAsset> asset, ae::Vec2 pos,
                             const std::string& tag, const std::string& targetTag, int layer, int targetLayer) {
        auto* c = ae::GameObject::Create(name)->AddComponent<HeroFighter>();
        CoreControllerV3* body = arena::WireFighter(c, asset, pos, tag, targetTag, layer, targetLayer);
        c->ResetKi(200, 200);
        c->power = body->power;
        c->inputSkill2Type = body->skill2Type;
        c->ready = true;
        body->ready = true;
        InputControllerV3::CameraFollow(body->transform());
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Steps until cond holds or max frames pass; the number of frames stepped.
    int FramesUntil(const std::function<bool()>& cond, int max = 60 * 20) {
        int n = 0;
        while (!cond() && n < max) {
            world.Step(kFrame);
            ++n;
        }
        return n;
    }
    float Now() const { return static_cast<float>(world.time.time); }
    CoreControllerV3* Body(HeroFighter* f) { return f->coreCtrl.get(); }

    ae::World world;
    ae::SpawnPool* pool = nullptr;
    GPV3* gp = nullptr;
    CameraCtrl* camera = nullptr;
    ae::CameraRig* rig = nullptr;
    ae::CameraShake* shake = nullptr;
    GPSoundCtrl* sounds = nullptr;
    Skill2Type2CollisionCtrl* clash = nullptr;
    ae::GameObject* button = nullptr;
    HeroFighter* p1 = nullptr;
    HeroFighter* p2 = nullptr;
};

// Every change of a fighter's pending-hit slot, with the time it was seen. Looked at once a frame
// after the hits are written and before the fighter takes them (the fighter's update runs first).
struct HitLog {
    struct Entry {
        float time;
        HitInfo hit;
    };
    std::vector<Entry> entries;
    // Held, so that a new hit can never be made at the address of the one seen last.
    HitInfoRef last;

    void Look(const InputControllerV3& c, float now) {
        const HitInfoRef& h = c.inputHit;
        if (h != last && h->pending()) entries.push_back({now, *h});
        last = h;
    }
};

}  // namespace heroes_test
