// Every hero's charged skill and ultimate land at the distances fights are fought at (3, 14 and 20
// units apart): a skill object meets the opponent and its own hits (its series, or its contact
// hit) are taken; a skill without an object hits by itself. Every skill object and pooled hit
// effect goes back to the pool once the skill is over.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "battle/scene/battle_scene.h"
#include "hero_arena.h"

namespace {

struct Cast {
    int hero;
    int skill;
    float distance;
};

// The skills that put out no object, by the body the hero's asset names: blows, jumps and teleport
// series written straight into the opponent. Hero 80's charged skill is the base body's: a
// close-up with no hit.
const std::map<std::string, std::set<int>> kNoObject = {
    {"Hero25_CoreV3", {3}}, {"Hero26_CoreV3", {3}}, {"Hero27_CoreV3", {2}},    {"Hero28_CoreV3", {2}},
    {"Hero29_CoreV3", {3}}, {"Hero32_CoreV3", {2}}, {"Hero37_CoreV3", {2, 3}}, {"Hero42_CoreV3", {2}},
    {"Hero62_CoreV3", {2}}, {"Hero80_CoreV3", {2}},
};

void PrintTo(const Cast& c, std::ostream* os) {
    *os << "hero " << c.hero << " skill " << c.skill << " at " << c.distance;
}

std::vector<Cast> Cases() {
    std::vector<Cast> out;
    for (int hero = 0; hero <= 80; ++hero)
        for (int skill : {2, 3})
            for (float d : {3.f, 2 * BattleArena::kStartX, 20.f}) out.push_back({hero, skill, d});
    return out;
}

class RosterSkills : public heroes_test::HeroArena, public ::testing::WithParamInterface<Cast> {};

TEST_P(RosterSkills, TheSkillsOwnHitsLandAndThePoolRefills) {
    const Cast& k = GetParam();
    playerAssetPath = HeroAsset::PathOf(k.hero);
    enemyAssetPath = HeroAsset::PathOf(k.hero == 2 ? 3 : 2);
    playerPos = {-k.distance / 2, 5};
    enemyPos = {k.distance / 2, 5};
    Build();
    // Both on the floor, and the object hero 28's body spawns at its start back in the pool.
    FramesUntil([&] { return Now() > 0.5f && pool->spawnedCount() == 0; }, 60 * 5);
    ASSERT_EQ(pool->spawnedCount(), 0);
    p2->ResetHp(1e5f, 1e5f);  // no skill knocks the opponent out
    CoreControllerV3* me = Body(p1);
    const float hp = p2->hp();
    heroes_test::CastSkill(me, k.skill);

    // Long enough for the slowest skill's charge, series and its objects' lifetimes. Each object
    // the body puts out is watched for its first touch of the opponent; the opponent's HP before
    // the frame of that touch is where the object's own hits begin.
    std::vector<ae::Ref<SkillV3>> objects;
    float hpAtContact = -1;
    for (int f = 0; f < 60 * 9; ++f) {
        const float before = p2->hp();
        Frames(1);
        for (const auto& s : me->activeSkillList()) {
            const std::string& name = s->gameObject()->name;  // the skill's own template, "<hero>.skill3Pbs"
            if (name.find(k.skill == 2 ? ".skill2Pbs" : ".skill3Pbs") == std::string::npos) continue;
            bool seen = false;
            for (const auto& o : objects) seen |= o.get() == s.get();
            if (!seen) objects.emplace_back(s.get());
        }
        if (hpAtContact < 0)
            for (const auto& o : objects)
                if (o && o->collided()) hpAtContact = before;
    }

    const std::string body = HeroAsset::Load(playerAssetPath)->bodyClass;
    auto none = kNoObject.find(body);
    if (none != kNoObject.end() && none->second.count(k.skill)) {
        EXPECT_TRUE(objects.empty()) << body << " put out an object";
        if (k.hero == 80 && k.skill == 2)
            EXPECT_EQ(p2->hp(), hp);
        else
            EXPECT_LT(p2->hp(), hp) << "the opponent was never hit";
    } else {
        ASSERT_FALSE(objects.empty()) << "no skill object was put out";
        ASSERT_GE(hpAtContact, 0) << "the skill object never met the opponent " << k.distance << " units away";
        // The lightest series deals 0.9 P (hero 20's four light hits and finisher); one light hit
        // of 0.1 P lost is seen.
        EXPECT_GE(hpAtContact - p2->hp(), 0.85f * p1->power) << "the object's own hits did not all land";
    }
    EXPECT_TRUE(me->activeSkillList().empty()) << "a skill object is still the body's";
    EXPECT_EQ(pool->spawnedCount(), 0) << "objects left out of the pool";
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_FALSE(p1->inputSkill3);
}

INSTANTIATE_TEST_SUITE_P(Heroes, RosterSkills, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Cast>& i) {
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill) +
                                    "At" + std::to_string(static_cast<int>(i.param.distance));
                         });

}  // namespace
