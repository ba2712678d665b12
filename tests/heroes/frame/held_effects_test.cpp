// The hit effects a hero body takes from the pool and holds across the waits of a series, and the
// skill objects whose completion the body owes: when a transformation replaces the body mid-series,
// every one of them goes back to the pool.
#include <algorithm>
#include <ostream>
#include <vector>
#include <string>

#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "engine/fx/particles.h"
#include "heroes/hero_arena.h"

namespace {

using heroes_test::kFrame;

struct HeldCase {
    const char* hero;  // the body's name in the test's name
    int asset;         // the hero asset the body comes from
    int skill;
    float enemyX;      // staying bursts sit just ahead of the caster: the opponent stands close
    float afterEffect;  // from the first effect to the transformation, while one is held
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.hero << " skill " << c.skill; }

class HeldEffects : public heroes_test::HeroArena, public testing::WithParamInterface<HeldCase> {
protected:
    // The caster's separate form: a plain body that spawns nothing of its own.
    std::shared_ptr<const HeroAsset> Form(int basicHeroId) {
        ae::Json j = heroes_test::BeamHeroJson(2);
        j["body"] = "CoreControllerV3";
        j["stats"]["hasTransform"] = true;
        j["stats"]["basicHeroId"] = basicHeroId;
        return HeroAsset::FromJson(j, "form");
    }
    // Hit effects out of the pool: its active objects that are no skill objects.
    int EffectsOut() const {
        int n = 0;
        for (ae::ParticleSystem* ps : world.FindObjectsOfType<ae::ParticleSystem>()) {
            ae::GameObject* go = ps->gameObject();
            if (pool->IsSpawned(go) && !go->GetComponent<SkillV3>()) ++n;
        }
        return n;
    }
    // Skill objects out of the pool.
    std::vector<SkillV3*> SkillsOut() const {
        std::vector<SkillV3*> out;
        for (SkillV3* s : world.FindObjectsOfType<SkillV3>())
            if (pool->IsSpawned(s->gameObject())) out.push_back(s);
        return out;
    }
    // Casts the case's skill and replaces the body while an effect of the series is held.
    void CastAndTransformMidSeries(const HeldCase& c) {
        playerAssetPath = HeroAsset::PathOf(c.asset);
        enemyAssetPath = HeroAsset::PathOf(2);
        playerPos = {-2, 5};
        enemyPos = {c.enemyX, 5};
        Build();
        p2->takeHits = false;  // the slot is looked at, not taken
        ae::Ref<CoreControllerV3> old = Body(p1);
        heroes_test::CastSkill(p1, c.skill);
        FramesUntil([&] { return EffectsOut() > 0; });
        ASSERT_GT(EffectsOut(), 0) << "the series never began";
        Frames(static_cast<int>(c.afterEffect / kFrame));
        ASSERT_GT(EffectsOut(), 0);

        p1->heroPrefab = Form(old->heroId);
        p1->TransformIntoHeroPrefab("Player", "Player");
        ASSERT_FALSE(old);  // the body is gone, with the routines it ran
    }
};

TEST_P(HeldEffects, TransformingMidSeriesPutsEveryPooledEffectBack) {
    ASSERT_NO_FATAL_FAILURE(CastAndTransformMidSeries(GetParam()));
    Frames(1);
    EXPECT_EQ(EffectsOut(), 0);
}

// The later moments fall after a series has put its first effect back and taken the next one.
const HeldCase kHeldCases[] = {
    {"Hero00", 0, 3, 1.5f, 0.05f},    // one effect to the end of the series
    {"Hero10", 10, 3, 1.5f, 0.6f},    // two effects, the first played again after the second came
    {"Hero14", 14, 2, 0.2f, 0.05f},   // the same two-effect series
    {"Hero14", 14, 3, 1.5f, 0.05f},
    {"Hero14_1", 9, 2, 1.5f, 0.05f},  // the beam's hit effect, held by a routine of its own
    {"Hero20", 20, 2, 1.5f, 0.05f},   // the impact series: effect A
    {"Hero20", 20, 3, 1.5f, 0.55f},   // and effect B
    {"Hero22", 22, 3, 0.2f, 0.05f},
    {"Hero31", 31, 3, 1.5f, 0.35f},   // effect B, after A went back
    {"Hero32", 32, 3, 1.5f, 0.55f},   // effect B, after A went back
    {"Hero42", 42, 3, 1.5f, 0.05f},   // the orb's impact, held by a routine of its own
    {"Hero28", 28, 2, 3, 0.05f},      // each strike's effect, held by a routine of its own
    {"Hero28", 28, 3, 3, 0.25f},      // effect B, after A went back
    {"Hero29", 29, 2, -1, 0.05f},     // its object rides with the fighter: the opponent stands close
    {"Hero30", 30, 2, 0, 0.05f},
    {"Hero33", 33, 2, 3, 0.05f},
    {"Hero33", 33, 3, 3, 0.6f},       // two effects, as hero 10's
};

INSTANTIATE_TEST_SUITE_P(Heroes, HeldEffects, testing::ValuesIn(kHeldCases),
                         [](const testing::TestParamInfo<HeldCase>& i) {
                             return std::string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

// The series (or the body's timed completion of the orb) would have completed the object; with the
// body gone, the object still goes back, within its lifetime.
class OrphanSkills : public HeldEffects {};

TEST_P(OrphanSkills, TransformingMidSeriesPutsTheSkillObjectBack) {
    ASSERT_NO_FATAL_FAILURE(CastAndTransformMidSeries(GetParam()));
    float lifeTime = 0;
    for (SkillV3* s : SkillsOut()) lifeTime = std::max(lifeTime, s->lifeTime);
    Frames(static_cast<int>(lifeTime / kFrame) + 2);
    EXPECT_TRUE(SkillsOut().empty());
}

const HeldCase kOrphanCases[] = {
    {"Hero00", 0, 3, 1.5f, 0.05f},
    {"Hero14", 14, 3, 1.5f, 0.05f},
    {"Hero31", 31, 3, 1.5f, 0.35f},
    {"Hero33", 33, 2, 3, 0.05f},
    {"Hero42", 42, 3, 1.5f, 0.05f},  // the orb's completion is timed, on the body
};

INSTANTIATE_TEST_SUITE_P(Heroes, OrphanSkills, testing::ValuesIn(kOrphanCases),
                         [](const testing::TestParamInfo<HeldCase>& i) {
                             return std::string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

}  // namespace
