// The shipped hero assets: every hero whose charged skill is a beam carries the beam hero's body,
// a beam and the ultimate shot, and two of them clash in a fight.
#include <string>

#include "battle/fighter/skill2_type2_v3.h"
#include "heroes/hero_arena.h"
#include "heroes/beam/hero14_1_core_v3.h"
#include "heroes/shots/hero14/skill3_v3_hero14.h"

namespace {

class BeamAssets : public heroes_test::HeroArena {};

// Tells whether a template yields an object with component T by spawning one and looking. An empty
// template counts as no, and the spawned object goes back to the pool either way, so the check
// leaves nothing active behind.
template <class T>
bool Makes(ae::SpawnPool* pool, const CoreControllerV3::Template& t) {
    if (!t || !*t) return false;
    ae::GameObject* go = pool->Spawn(*t, {0, -50}, 0);
    bool is = go && go->GetComponent<T>();
    if (go) pool->Despawn(go);
    return is;
}

TEST_F(BeamAssets, EveryBeamHeroCarriesTheBeamBodyTheBeamAndTheShot) {
    int beams = 0;
    for (int id = 0; id < 81; ++id) {
        SCOPED_TRACE(testing::Message() << "hero " << id);
        auto a = HeroAsset::Load(HeroAsset::PathOf(id));
        ASSERT_TRUE(a);
        // The rule is checked both ways: a hero without a beam must not name the beam body either.
        if (a->skill2Type != Skill2Type::BEAM) {
            EXPECT_NE(a->bodyClass, "Hero14_1_CoreV3");
            continue;
        }
        ++beams;
        EXPECT_EQ(a->bodyClass, "Hero14_1_CoreV3");
        EXPECT_TRUE(Makes<Skill2Type2V3>(pool, a->skill2Pbs));
        EXPECT_TRUE(Makes<Skill3V3_Hero14>(pool, a->skill3Pbs));
        EXPECT_TRUE(a->effHitSkill2 && a->effHitSkill3);
        CoreControllerV3* body = a->Instantiate({0, -50}, 0);
        ASSERT_NE(dynamic_cast<Hero14_1_CoreV3*>(body), nullptr);
        // The slots its routines play.
        EXPECT_GE(body->soundCtrl->skill2Sounds.size(), 3u);
        EXPECT_GE(body->soundCtrl->hitSkill2Sounds.size(), 2u);
        EXPECT_GE(body->soundCtrl->hitSkill3Sounds.size(), 1u);
        // Removed at once, so bodies don't pile up over the 81 heroes.
        ae::DestroyImmediate(body->gameObject());
    }
    // Keeps the loop from passing with no beam hero found; a clash needs two.
    EXPECT_GT(beams, 1);
}

TEST_F(BeamAssets, TwoBeamHeroesFromTheirAssetsClashAndTheWinnerHits) {
    playerAssetPath = HeroAsset::PathOf(1);
    enemyAssetPath = HeroAsset::PathOf(23);
    playerPos = {-7, 5};
    enemyPos = {7, 5};
    Build();
    ASSERT_EQ(p1->inputSkill2Type, Skill2Type::BEAM);
    ASSERT_EQ(p2->inputSkill2Type, Skill2Type::BEAM);
    p1->LaunchSkill2();
    p2->LaunchSkill2();
    FramesUntil([&] { return clash->beamCollsion; }, 60 * 4);
    ASSERT_TRUE(clash->beamCollsion);
    // Read while the clash still refers to the beam; the expected damage below uses the asset's
    // own ratio, not a fixed number.
    float ratio = clash->playerBeam->skillRatio();
    int frames = 0;
    // A tap each 10 frames, with 960 frames as the cap so that a clash that never ends fails
    // instead of hanging.
    while (clash->beamCollsion && frames < 60 * 16) {
        if (frames % 10 == 0) clash->AddPlayerPower();
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(clash->beamCollsion);
    EXPECT_EQ(p2->skill2Losses, 1);
    EXPECT_EQ(p2->inputSkill2State, Skill2State::NONE);
    // Taken after the clash is decided, so the difference below covers only the winning beam's
    // hit.
    float hp = p2->hp();
    // The winner's count is expected to reach two here; the two further frames let the hit reach
    // the opponent's hp.
    FramesUntil([&] { return p1->endSkill2s == 2; }, 60 * 4);
    Frames(2);
    EXPECT_FLOAT_EQ(hp - p2->hp(), p1->power * ratio);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_FLOAT_EQ(p1->hp(), p1->maxHp);
}

}  // namespace
