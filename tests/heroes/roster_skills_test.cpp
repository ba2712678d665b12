// Every hero's charged skill and ultimate hit an opponent standing where the fighters start, and
// every skill object and pooled hit effect goes back to the pool once the skill is over. Hero 80's
// charged skill is the base body's: a close-up with no hit.
#include <ostream>
#include <string>
#include <vector>

#include "battle/scene/battle_scene.h"
#include "hero_arena.h"

namespace {

struct Cast {
    int hero;
    int skill;
    bool hits;
};

void PrintTo(const Cast& c, std::ostream* os) { *os << "hero " << c.hero << " skill " << c.skill; }

std::vector<Cast> Cases() {
    std::vector<Cast> out;
    for (int hero = 0; hero <= 80; ++hero)
        for (int skill : {2, 3}) out.push_back({hero, skill, !(hero == 80 && skill == 2)});
    return out;
}

class RosterSkills : public heroes_test::HeroArena, public ::testing::WithParamInterface<Cast> {};

TEST_P(RosterSkills, TheOpponentIsHitAndThePoolRefills) {
    const Cast& k = GetParam();
    playerAssetPath = HeroAsset::PathOf(k.hero);
    enemyAssetPath = HeroAsset::PathOf(k.hero == 2 ? 3 : 2);
    playerPos = {-BattleArena::kStartX, 5};
    enemyPos = {BattleArena::kStartX, 5};
    Build();
    // Both on the floor, and the object hero 28's body spawns at its start back in the pool.
    FramesUntil([&] { return Now() > 0.5f && pool->spawnedCount() == 0; }, 60 * 5);
    ASSERT_EQ(pool->spawnedCount(), 0);
    CoreControllerV3* me = Body(p1);
    const float hp = p2->hp();
    heroes_test::CastSkill(me, k.skill);

    // Long enough for the slowest skill's charge, series and its objects' lifetimes.
    Frames(60 * 9);

    if (k.hits)
        EXPECT_LT(p2->hp(), hp) << "the opponent was never hit";
    else
        EXPECT_EQ(p2->hp(), hp);
    EXPECT_TRUE(me->activeSkillList().empty()) << "a skill object is still the body's";
    EXPECT_EQ(pool->spawnedCount(), 0) << "objects left out of the pool";
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_FALSE(p1->inputSkill3);
}

INSTANTIATE_TEST_SUITE_P(Heroes, RosterSkills, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Cast>& i) {
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

}  // namespace
