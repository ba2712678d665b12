// The skill objects that stay where they are spawned (or grow there) reach an opponent standing
// near, at the distance the fighters start apart, and across the arena (or where the skill's blow
// knocked it): the opponent takes the
// skill's whole damage, the object goes back to the pool, and its particles are drawn over the
// area its collider covers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/fighter/skill_v3.h"
#include "battle/scene/battle_scene.h"
#include "engine/physics/collider2d.h"
#include "hero_arena.h"

namespace {

struct ReachCase {
    int hero;
    int skill;
    float damage;  // the skill's damage in units of the caster's power; 0: the object's own hit
    float distance;
};

constexpr float kStart = 2 * BattleArena::kStartX;
constexpr float kNear = 3, kAcross = 20, kFarSide = 44;  // kFarSide: each some 8 units off a wall

std::vector<ReachCase> Cases() {
    struct Skill {
        int hero, skill;
        float damage;
        bool across;
    };
    const Skill skills[] = {
        // the growing wave and the four-hit series
        {5, 3, 1.6f, true}, {10, 3, 1.6f, true}, {27, 3, 1.6f, true}, {62, 3, 1.6f, true},
        // streams from the anchor
        {6, 2, 1.0f, true}, {6, 3, 1.6f, true}, {14, 2, 1.0f, true}, {22, 3, 1.6f, true},
        {30, 2, 1.0f, true}, {31, 2, 1.0f, true},
        // the beam after the rush: the rush's strikes (0.8) and the beam's series (1.0)
        {30, 3, 1.8f, true},
        // the burst around the fighter, out to the arena's far side
        {29, 2, 0, true},
        // streams that reach the opponent where a blow or a flurry knocked it: the flurry (0.85)
        // and the orb's series (0.9); the blow (0.5) and the blast's series (1.0); seven blows
        // (0.75) and the blast's series (1.7)
        {20, 3, 1.75f, true}, {80, 3, 1.75f, true}, {32, 3, 1.5f, true}, {33, 3, 2.45f, true},
    };
    std::vector<ReachCase> out;
    for (const Skill& s : skills)
        for (float d : {kNear, kStart, kAcross, kFarSide})
            if (d <= kStart || s.across) out.push_back({s.hero, s.skill, s.damage, d});
    return out;
}

// The object's particles seen in its own axes: how far out they go and how far they stray from its
// collider (the collider grown with the object).
struct Drawn {
    float far = 0, outside = 0, ringDiameter = 0;
    void Look(const SkillV3& obj) {
        const ae::GameObject* go = obj.gameObject();
        const auto* ps = go->GetComponent<ae::ParticleSystem>();
        if (!ps) return;
        ae::Vec2 at = obj.transform()->position(), scale = obj.transform()->lossyScale();
        float rot = obj.transform()->rotation();
        if (const auto* box = go->GetComponent<ae::BoxCollider2D>()) {
            ae::Vec2 c = box->offset * scale, half = box->size * scale * 0.5f;
            for (const ae::Particle& p : ps->particles()) {
                ae::Vec2 l = ae::Rotate(ps->settings.worldSpace ? p.pos - at : p.pos, -rot) - c;
                far = std::max(far, l.x + c.x);
                outside = std::max({outside, std::abs(l.x) - half.x, std::abs(l.y) - half.y});
            }
        }
        for (const ae::Particle& p : ps->particles())
            ringDiameter = std::max(ringDiameter, p.size * (1 + (ps->settings.sizeEnd - 1) * p.age / p.life));
    }
};

class SkillReach : public heroes_test::HeroArena, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(SkillReach, TheOpponentTakesTheSkillAndTheObjectGoesBack) {
    const ReachCase& k = GetParam();
    playerAssetPath = HeroAsset::PathOf(k.hero);
    enemyAssetPath = HeroAsset::PathOf(2);
    playerPos = {-k.distance / 2, 5};
    enemyPos = {k.distance / 2, 5};
    Build();
    CoreControllerV3* me = Body(p1);
    const float hp = p2->hp();
    heroes_test::CastSkill(me, k.skill);

    ae::Ref<SkillV3> obj;
    float spawnedAt = -1, ratio = 0;
    Drawn drawn;
    FramesUntil([&] {
        if (!obj && !me->activeSkillList().empty()) {
            obj = me->activeSkillList().front().get();
            spawnedAt = Now();
            ratio = obj->skillRatio();
        }
        // Once grown and playing, and until it goes back.
        if (obj && obj->gameObject()->activeSelf() && Now() > spawnedAt + 0.2f) drawn.Look(*obj);
        return obj && !obj->gameObject()->activeSelf() && Now() > spawnedAt + 2.5f;
    }, 60 * 10);

    ASSERT_TRUE(obj) << "no object was spawned";
    float want = k.damage > 0 ? k.damage * p1->power : ratio * me->power;
    EXPECT_NEAR(hp - p2->hp(), want, 1e-3f * want) << "the opponent at " << k.distance << " took too little";
    EXPECT_FALSE(obj->gameObject()->activeSelf()) << "the object never went back to the pool";
    EXPECT_TRUE(me->activeSkillList().empty());

    const ae::GameObject* go = obj->gameObject();
    if (const auto* box = go->GetComponent<ae::BoxCollider2D>()) {
        float reach = (box->offset.x + box->size.x * 0.5f) * obj->transform()->lossyScale().x;
        EXPECT_GE(drawn.far, 0.85f * reach) << "the drawn effect stops short of the collider's end at " << reach;
        EXPECT_LE(drawn.outside, 1.0f) << "particles drawn off the area that hits";
    } else if (const auto* circle = go->GetComponent<ae::CircleCollider2D>()) {
        float diameter = 2 * circle->radius * obj->transform()->lossyScale().x;
        EXPECT_NEAR(drawn.ringDiameter, diameter, 0.1f * diameter);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, SkillReach, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReachCase>& i) {
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill) +
                                    "At" + std::to_string(static_cast<int>(i.param.distance));
                         });

}  // namespace
