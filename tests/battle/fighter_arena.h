#pragma once
// A headless arena with two fighters: floor, ground, walls and ceiling; the skill pool; a battle
// manager; the battle camera with its rig and shake; a fixed frame time and a seeded random source.
//
// The fighters' controllers stand in for the player's and the computer's: each frame they renew
// the geometry and, when takeHits is set, take a pending hit (blocked while `blocking`), bouncing
// the hit being played off a sensed border as the hit states do.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/fighter_sign.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill1_v3.h"
#include "battle/scene/gp_v3.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_shake.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/fx/particles.h"
#include "engine/fx/tweens.h"
#include "engine/physics/physics2d.h"
#include "engine/pool/pool.h"

namespace arena {

constexpr float kFrame = 1.f / 60.f;

// Wires a fighter's controller to its side and gives it a body made from asset at pos, at full HP.
inline CoreControllerV3* WireFighter(InputControllerV3* c, const std::shared_ptr<const HeroAsset>& asset, ae::Vec2 pos,
                                     const std::string& tag, const std::string& targetTag, int layer,
                                     int targetLayer) {
    c->heroTag = tag;
    c->targetTag = targetTag;
    c->skillTag = tag + "Skill";
    c->targetSkillTag = targetTag + "Skill";
    c->targetLayer = ae::Layers::Bit(targetLayer);
    c->borderLayer = ae::Layers::Bit(ae::Layers::kBorder);
    c->groundLayer = ae::Layers::Bit(ae::Layers::kGround);
    c->startPos = pos;
    c->heroPrefab = asset;
    CoreControllerV3* body = c->SpawnBody(*asset, pos, 0);
    body->gameObject()->layer = layer;
    body->gameObject()->tag = tag;
    c->coreCtrl = body;
    c->ResetHp(asset->maxHp, asset->maxHp);
    return body;
}

// A static box collider on a layer (floor, walls, ceiling).
inline ae::GameObject* MakeBox(const std::string& name, ae::Vec2 pos, ae::Vec2 size, int layer) {
    auto* go = ae::GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    go->AddComponent<ae::BoxCollider2D>()->size = size;
    return go;
}

class TestFighter : public InputControllerV3 {
public:
    bool takeHits = true;
    bool blocking = false;
    int hitsTaken = 0;
    int blockedHits = 0;
    int endFlashes = 0;
    int endSkill2s = 0;
    int endSkill3s = 0;
    bool inHit = false;

    void Update() override {
        UpdateGeometry();
        if (!takeHits) return;
        if (inHit && currentHitInfo) {
            HitInfo& h = *currentHitInfo;
            if ((inputBorderLeft && h.director.x < 0) || (inputBorderRight && h.director.x > 0))
                h.director.x = -h.director.x;
            else if ((inputBorderTop && h.director.y > 0) || (inputBorderBot && h.director.y < 0))
                h.director.y = -h.director.y;
        }
        if (!inputHit->pending()) return;
        if (blocking) {
            ++blockedHits;
            LaunchHitInDefense();
        } else {
            ++hitsTaken;
            inHit = true;
            LaunchHit();
        }
    }
    void EndFlash() override {
        ++endFlashes;
        InputControllerV3::EndFlash();
    }
    void EndSkill2() override {
        ++endSkill2s;
        InputControllerV3::EndSkill2();
    }
    void EndSkill3() override {
        ++endSkill3s;
        InputControllerV3::EndSkill3();
    }
};

// A hero asset with round numbers.
inline ae::Json FighterJson(int id = 6) {
    return ae::Json::parse(R"({
      "heroId": )" + std::to_string(id) + R"(, "heroName": "Tester",
      "stats": {"power": 100, "maxHp": 1000, "maxKi": 200, "crit": 5},
      "look": {"collider": [1.4, 3.0]},
      "times": {"skill2BuffTime": 1.0, "skill2LaunchTime": 0.5, "skill3BuffTime": 1.2, "skill3LaunchTime": 0.6},
      "skills": {"skill1Pbs": {"class": "Skill1V3", "speed": 20, "lifeTime": 2, "ratio": 0.05,
                               "magnitude": 1.5, "duration": 0.39, "delay": 0.1, "radius": 0.4}}
    })");
}

class Arena : public ::testing::Test {
protected:
    void SetUp() override {
        ae::Random::InitState(20240601);
        world.time.fixedDeltaTime = kFrame;
        world.SetExecutionOrder<TestFighter>(-10);
        // Floor (border and ground) with its top at y = 0, walls at x = -20 and 20, ceiling at 20.
        Box("floor", {0, -1}, {60, 2}, ae::Layers::kBorder);
        Box("ground", {0, -1}, {60, 2}, ae::Layers::kGround);
        Box("wallL", {-21, 10}, {2, 40}, ae::Layers::kBorder);
        Box("wallR", {21, 10}, {2, 40}, ae::Layers::kBorder);
        Box("ceiling", {0, 21}, {60, 2}, ae::Layers::kBorder);
        pool = ae::Pools::Create(CoreControllerV3::kSkillPool);
        gp = ae::GameObject::Create("GP")->AddComponent<GPV3>();
        auto* camObj = ae::GameObject::Create("MainCamera");
        camObj->AddComponent<ae::Camera>();
        rig = camObj->AddComponent<ae::CameraRig>();
        shake = camObj->AddComponent<ae::CameraShake>();
        camera = ae::GameObject::Create("CameraCtrl")->AddComponent<CameraCtrl>();
        camera->mainRig = rig;
        gp->cameraCtrl = camera;
        asset = HeroAsset::FromJson(FighterJson(), "test hero");
        p1 = MakeFighter("P1", {-4, 5}, "Player", "Enemy", ae::Layers::kPlayer, ae::Layers::kEnemy);
        p2 = MakeFighter("P2", {4, 5}, "Enemy", "Player", ae::Layers::kEnemy, ae::Layers::kPlayer);
        p1->targetInputCtrl = p2;
        p2->targetInputCtrl = p1;
        Frames(1);  // starts, and the first geometry and sensing
    }
    void TearDown() override { ae::Random::ClearForced(); }

    ae::GameObject* Box(const std::string& name, ae::Vec2 pos, ae::Vec2 size, int layer) {
        return MakeBox(name, pos, size, layer);
    }

    TestFighter* MakeFighter(const std::string& name, ae::Vec2 pos, const std::string& tag,
                             const std::string& targetTag, int layer, int targetLayer) {
        auto* c = ae::GameObject::Create(name)->AddComponent<TestFighter>();
        CoreControllerV3* body = WireFighter(c, asset, pos, tag, targetTag, layer, targetLayer);
        c->ResetKi(100, 200);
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
    template <class F>
    int FramesUntil(F cond, int max = 600) {
        int n = 0;
        while (!cond() && n < max) {
            world.Step(kFrame);
            ++n;
        }
        return n;
    }
    CoreControllerV3* Body(TestFighter* f) { return f->coreCtrl.get(); }
    ae::Vec2 Pos(TestFighter* f) { return Body(f)->transform()->position(); }
    void Place(TestFighter* f, ae::Vec2 p) { Body(f)->transform()->SetPosition(p); }
    std::string Anim(TestFighter* f) {
        auto* a = Body(f)->animCtrl.get();
        if (!a || !a->skeletonAnimation || !a->skeletonAnimation->state()) return "";
        auto e = a->skeletonAnimation->state()->GetCurrent(0);
        return e ? e->name() : "";
    }

    ae::World world;
    ae::SpawnPool* pool = nullptr;
    GPV3* gp = nullptr;
    CameraCtrl* camera = nullptr;
    ae::CameraRig* rig = nullptr;
    ae::CameraShake* shake = nullptr;
    std::shared_ptr<const HeroAsset> asset;
    TestFighter* p1 = nullptr;
    TestFighter* p2 = nullptr;
};

}  // namespace arena
