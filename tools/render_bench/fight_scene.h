#pragma once
// A fight-like frame built from engine parts only, shared by the headless benchmark and the
// render_bench program: two fighter rigs animating (one leaving an after-image), 20 pooled skill
// objects flying at each other with triggers, about 300 particles, 4 tweens running at all times
// and a world camera that follows both fighters and shakes on hits.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/after_image.h"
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
#include "engine/render/render_registry.h"

namespace fightscene {

using namespace ae;

constexpr float kFrame = 1.f / 60.f;
constexpr int kShots = 20;

// Floor, ground line and two walls as flat bands.
class ArenaLook : public Drawable {
public:
    void Draw(Renderer& r, const CameraView& v) override {
        auto rect = [&](Vec2 a, Vec2 b, Color c) {
            Vec2 p = v.WorldToScreen({a.x, b.y}), q = v.WorldToScreen({b.x, a.y});
            r.FillRect({p.x, p.y, q.x - p.x, q.y - p.y}, c);
        };
        rect({-40, -6}, {40, 0}, Color::RGB(70, 58, 48));
        rect({-40, -0.15f}, {40, 0}, Color::RGB(120, 170, 90));
        rect({-16, 0}, {-14, 30}, Color::RGB(40, 44, 64));
        rect({14, 0}, {16, 30}, Color::RGB(40, 44, 64));
    }
};

class FightScene;

// A skill object: flies by its body's velocity, and on reaching the opponent goes back to its
// pool, shakes the camera and throws sparks.
class Shot : public Cloneable<Shot, Drawable> {
public:
    std::string targetTag;
    Color color = Color::White();
    FightScene* scene = nullptr;

    void OnTriggerEnter2D(Collider2D* other) override;
    void Draw(Renderer& r, const CameraView& v) override {
        Vec2 c = v.WorldToScreen(transform()->position());
        float ppu = v.PixelsPerUnit();
        r.FillCircle(c, 0.45f * ppu, color.WithAlpha(0.45f));
        r.FillCircle(c, 0.25f * ppu, Color::White());
    }
};

class FightScene {
public:
    World world;
    GameObject* fighters[2] = {};
    SkeletonAnimation* rigs[2] = {};
    ParticleSystem* sparks[2] = {};
    GameObject* orb = nullptr;
    GameObject* shotTemplate = nullptr;
    SpawnPool* pool = nullptr;
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    std::array<Ref<GameObject>, kShots> shots;
    std::array<Tween, 4> tweens;
    int frame = 0;
    long hits = 0;
    // Running tweens and skill objects in the air as the last frame began (a hit during the
    // step returns its object to the pool; the next frame launches it again).
    int tweensBeforeStep = 0;
    int shotsBeforeStep = 0;

    explicit FightScene(std::uint64_t seed = 7) {
        Random::InitState(seed);
        world.time.fixedDeltaTime = kFrame;
        GameObject::Create("Arena")->AddComponent<ArenaLook>()->sortingOrder = -200;

        const char* tags[2] = {"Player", "Enemy"};
        const char* skins[2] = {"default", "dark"};
        const Color auras[2] = {Color::RGB(255, 200, 60), Color::RGB(110, 150, 255)};
        for (int i = 0; i < 2; ++i) {
            GameObject* f = GameObject::Create(tags[i]);
            f->tag = tags[i];
            f->layer = i == 0 ? Layers::kPlayer : Layers::kEnemy;
            f->transform()->SetPosition({i == 0 ? -5.f : 5.f, 2.2f});
            f->AddComponentInit<BoxCollider2D>([](BoxCollider2D& c) {
                c.isTrigger = true;
                c.size = {1.6f, 4.f};
            });
            // The rig stands on its feet at its origin; the fighter's placement is its middle.
            GameObject* skel = GameObject::Create("Skeleton", f);
            skel->transform()->localPosition = {0, -2.f};
            skel->transform()->localScale = {1.6f, 1.6f};
            rigs[i] = skel->AddComponentInit<SkeletonAnimation>([&](SkeletonAnimation& s) {
                s.skeletonDataName = "skeletons/fighter";
                s.initialSkinName = skins[i];
                s.animationName = "idle";
                s.flipX = i == 1;
            });
            if (i == 0) skel->AddComponent<AfterImage>();

            ParticleSettings aura = ParticlePresets::AuraFlames(auras[i]);
            aura.rate = 200;
            aura.maxParticles = 150;
            aura.emitOffset = {0, -1.2f};
            GameObject* auraObj = GameObject::Create("Aura", f);
            auraObj->AddComponent<ParticleSystem>(aura)->sortingOrder = -10;

            ParticleSettings hit = ParticlePresets::HitSparks(auras[1 - i]);
            hit.playOnEnable = false;
            GameObject* sparkObj = GameObject::Create("HitSparks");
            sparks[i] = sparkObj->AddComponent<ParticleSystem>(hit);
            sparks[i]->sortingOrder = 20;
            fighters[i] = f;
        }

        orb = GameObject::Create("ChargeOrb");
        orb->transform()->SetPosition({0, 5.5f});
        orb->AddComponent<ParticleSystem>(ParticlePresets::ChargeGlow());

        pool = Pools::Create("PlayerSkillPool");
        shotTemplate = GameObject::Create("Shot");
        shotTemplate->SetActive(false);
        shotTemplate->AddComponentInit<Rigidbody2D>([](Rigidbody2D& rb) {
            rb.bodyType = RigidbodyType2D::Kinematic;
            rb.gravityScale = 0;
        });
        shotTemplate->AddComponentInit<CircleCollider2D>([](CircleCollider2D& c) {
            c.isTrigger = true;
            c.radius = 0.45f;
        });
        shotTemplate->AddComponent<Shot>()->sortingOrder = 10;

        auto* camObj = GameObject::Create("MainCamera");
        camera = camObj->AddComponent<Camera>();
        camera->orthographicSize = 7;
        auto* rig = camObj->AddComponent<CameraRig>();
        rig->offset = {0, 2.5f};
        rig->bounds.enabled = true;
        rig->bounds.left = -16;
        rig->bounds.right = 16;
        rig->bounds.bottom = -6;
        rig->bounds.top = 30;
        shake = camObj->AddComponent<CameraShake>();
        for (GameObject* f : fighters) rig->AddCameraTarget(f->transform());

        for (int i = 0; i < kShots; ++i) Launch(i);
    }

    // Pooled shots alternate sides and heights so that each side's shots cross the other's.
    void Launch(int i) {
        bool fromPlayer = i % 2 == 0;
        GameObject* from = fighters[fromPlayer ? 0 : 1];
        Vec2 p = from->transform()->position() + Vec2{fromPlayer ? 0.8f : -0.8f, -1.5f + 0.15f * float(i)};
        GameObject* s = pool->Spawn(shotTemplate, p, 0);
        s->layer = fromPlayer ? Layers::kPlayer : Layers::kEnemy;
        s->tag = fromPlayer ? "PlayerSkill" : "EnemySkill";
        auto* shot = s->GetComponent<Shot>();
        shot->targetTag = fromPlayer ? "Enemy" : "Player";
        shot->color = fromPlayer ? Color::RGB(255, 200, 60) : Color::RGB(110, 150, 255);
        shot->scene = this;
        // Staggered speeds keep the hits spread over the frames.
        float speed = 9.f + 0.25f * float(i % 7);
        s->GetComponent<Rigidbody2D>()->SetVelocity({fromPlayer ? speed : -speed, 0});
        shots[static_cast<std::size_t>(i)] = s;
    }

    void Hit(GameObject* shot, GameObject* target) {
        ++hits;
        Vec2 at = shot->transform()->position();
        ParticleSystem* ps = sparks[target == fighters[0] ? 0 : 1];
        ps->SetPosition(at);
        ps->Play();
        if (hits % 4 == 0) shake->Shake("SkillHit");
        pool->Despawn(shot);
    }

    // What game code does before the world steps: switch actions now and then, keep four tweens
    // going and put every skill object that has landed or flown off back in the air.
    void Drive() {
        static const char* kActions[] = {"attack1", "attack2", "hit1", "moveForward", "skill11",
                                         "attack3", "defense", "idle", "skill2Launch", "buff"};
        if (frame % 30 == 0)
            for (int i = 0; i < 2; ++i) rigs[i]->SetAnimation(0, kActions[(frame / 30 + 3 * i) % 10], true);
        auto& tw = world.Module<Tweens>();
        int leg = frame / 40;
        if (!tweens[0].active())
            tweens[0] = tw.MoveTo(fighters[0]->transform(), {leg % 2 ? -6.5f : -3.5f, 2.2f}, 0.6f, Ease::InOutQuad);
        if (!tweens[1].active())
            tweens[1] = tw.MoveTo(fighters[1]->transform(), {leg % 2 ? 3.f : 6.5f, 2.2f}, 0.75f, Ease::InOutQuad);
        if (!tweens[2].active())
            tweens[2] = tw.ScaleTo(orb->transform(), leg % 2 ? Vec2{1.3f, 1.3f} : Vec2{0.8f, 0.8f}, 0.4f);
        if (!tweens[3].active())
            tweens[3] = tw.RotateTo(orb->transform(), orb->transform()->rotation() + 170.f, 0.5f, Ease::Linear);
        for (int i = 0; i < kShots; ++i) {
            GameObject* s = shots[static_cast<std::size_t>(i)].get();
            if (s && s->activeSelf() && std::abs(s->transform()->position().x) < 14) continue;
            if (s && s->activeSelf()) pool->Despawn(s);
            Launch(i);
        }
    }

    void Step() {
        Drive();
        tweensBeforeStep = static_cast<int>(world.Module<Tweens>().ActiveCount());
        shotsBeforeStep = shotsInAir();
        world.Step(kFrame);
        ++frame;
    }

    void Render(Renderer& r) { world.Module<RenderRegistry>().Render(r, Camera::ClearColor()); }

    int particles() { return world.Module<ParticleWorld>().particleCount(); }
    int shotsInAir() const {
        int n = 0;
        for (auto& s : shots)
            if (s && s->activeSelf()) ++n;
        return n;
    }
};

inline void Shot::OnTriggerEnter2D(Collider2D* other) {
    if (scene && other->gameObject()->CompareTag(targetTag)) scene->Hit(gameObject(), other->gameObject());
}

}  // namespace fightscene
