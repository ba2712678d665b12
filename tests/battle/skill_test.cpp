// Skill objects: the basic projectile, completions, clearing and the pool.
#include <cmath>

#include "battle/fighter/class_registry.h"
#include "battle/fighter/skill1_v3.h"
#include "fighter_arena.h"

using namespace arena;

namespace {

class Skills : public Arena {
protected:
    void SetUp() override {
        Arena::SetUp();
        p2->takeHits = false;  // keep the slot to look at
    }
    std::vector<Skill1V3*> Projectiles() {
        std::vector<Skill1V3*> out;
        for (auto* s : world.FindObjectsOfType<Skill1V3>()) out.push_back(s);
        return out;
    }
    // The shot a skill 1 spawns (listed last), or nullptr when none came out.
    Skill1V3* Fire(TestFighter* f) {
        int before = pool->spawnedCount();
        f->LaunchSkill1();
        Frames(2);  // 0.025 s to the spawn
        auto& list = Body(f)->activeSkillList();
        if (pool->spawnedCount() != before + 1 || list.empty()) return nullptr;
        return dynamic_cast<Skill1V3*>(list.back().get());
    }
};

TEST_F(Skills, ProjectileHitsTheOpponentByTagAndGoesBackToThePool) {
    Place(p1, {-6, 10});
    Place(p2, {6, 10});
    Frames(1);
    Skill1V3* s = Fire(p1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->tag, "PlayerSkill");
    EXPECT_EQ(s->targetTag, "Enemy");
    EXPECT_EQ(s->targetSkillTag, "EnemySkill");
    EXPECT_NEAR(s->director.x, 1, 1e-5f);
    EXPECT_FLOAT_EQ(p1->currentKi(), 80);  // 20 paid
    float from = s->transform()->position().x;
    int frames = FramesUntil([&] { return p2->inputHit->pending(); }, 120);
    EXPECT_NEAR(frames * kFrame, (6 - 0.7f - 0.4f - from) / 20.f, 3 * kFrame);
    const HitInfo& h = *p2->inputHit;
    EXPECT_FLOAT_EQ(h.damage, 0.05f * 100);
    EXPECT_EQ(h.director, s->director);
    EXPECT_EQ(h.hitType, 1);  // after the first animation of the pair
    EXPECT_FLOAT_EQ(h.magnitude, 1.5f);
    EXPECT_FLOAT_EQ(h.duration, 0.39f);
    EXPECT_FLOAT_EQ(h.delay, 0);
    EXPECT_EQ(h.attackType, AttackType::Normal);
    EXPECT_TRUE(s->collided());
    EXPECT_TRUE(shake->isShaking());
    EXPECT_EQ(pool->spawnedCount(), 2);  // the projectile and its impact effect
    ae::Vec2 stoppedAt = s->transform()->position();
    Frames(3);
    EXPECT_EQ(s->transform()->position(), stoppedAt);
    // Completed after its delay (0.1 s): off the list and back in the pool.
    Frames(5);
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(pool->spawnedCount(), 1);  // the effect stays 0.6 s
    Frames(40);
    EXPECT_EQ(pool->spawnedCount(), 0);
}

TEST_F(Skills, ProjectileCountsOnlyItsFirstContact) {
    Place(p1, {-6, 10});
    Place(p2, {6, 10});
    Frames(1);
    Skill1V3* s = Fire(p1);
    ASSERT_NE(s, nullptr);
    FramesUntil([&] { return p2->inputHit->pending(); }, 120);
    p2->inputHit = NewHit();
    // Touching the body again (and a skill) changes nothing.
    s->OnTriggerEnter2D(Body(p2)->GetComponent<ae::Collider2D>());
    EXPECT_FALSE(p2->inputHit->pending());
}

TEST_F(Skills, ProjectileMeetingAnOpposingSkillDoesNotShake) {
    Place(p1, {-6, 10});
    Place(p2, {6, 10});
    Frames(1);
    Skill1V3* a = Fire(p1);
    Skill1V3* b = Fire(p2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    FramesUntil([&] { return a->collided(); }, 60);
    EXPECT_TRUE(b->collided());
    EXPECT_FALSE(p2->inputHit->pending());
    EXPECT_FALSE(p1->inputHit->pending());
    EXPECT_FALSE(shake->isShaking());
}

TEST_F(Skills, ShotsAlternateHitTypesAndTurnWhenFacingLeft) {
    Place(p1, {-6, 10});
    Place(p2, {6, 10});
    Frames(1);
    Skill1V3* first = Fire(p2);  // facing left
    Skill1V3* second = Fire(p2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->currentHitType(), 1);
    EXPECT_EQ(second->currentHitType(), 0);
    EXPECT_NEAR(first->transform()->rotation(), 180, 1e-3f);
    EXPECT_NEAR(first->director.x, -1, 1e-5f);
}

TEST_F(Skills, CancelBeforeTheSpawnFiresNothing) {
    p1->LaunchSkill1();
    p1->CancelSkill1();  // the base controller's cancel is empty: the body's stops the shot
    Body(p1)->CancelSkill1();
    Frames(5);
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    EXPECT_EQ(pool->spawnedCount(), 0);
}

TEST_F(Skills, StandingOnTheOpponentLaunchesStillAndCompletesAfterItsLifetime) {
    Place(p1, {0, 10});
    Place(p2, {0, 10});
    Frames(1);
    Skill1V3* s = Fire(p1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->director, ae::Vec2(0, 0));
    p2->coreCtrl->gameObject()->tag = "Nobody";  // keep it from touching its target
    Frames(60 * 2 + 10);  // lifetime 2 s, then the delay
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(Skills, StaleCompletionAfterClearingReturnsNothing) {
    Place(p1, {-6, 10});
    Place(p2, {6, 10});
    Frames(1);
    Skill1V3* s = Fire(p1);
    ASSERT_NE(s, nullptr);
    auto* obj = s->gameObject();
    // A completion starts its 0.1 s wait, and the opponent's transformation clears the skills.
    Body(p1)->CompleteSkill(s);
    Body(p1)->HideAllActiveSkill();
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    EXPECT_FALSE(obj->activeSelf());
    // The same object is handed out again before the old wait ends.
    Skill1V3* again = Fire(p1);
    ASSERT_EQ(again, s);
    EXPECT_TRUE(obj->activeSelf());
    Frames(10);
    EXPECT_TRUE(obj->activeSelf());  // the stale completion returned nothing
    ASSERT_EQ(Body(p1)->activeSkillList().size(), 1u);
    EXPECT_EQ(Body(p1)->activeSkillList()[0].get(), s);
}

TEST_F(Skills, ObjectsTakenBackByThePoolAreListedOnceWhenReused) {
    Skill1V3* s = Fire(p1);
    ASSERT_NE(s, nullptr);
    pool->DespawnAll();  // the battle clears every pooled object during a transformation
    Skill1V3* again = Fire(p1);
    ASSERT_EQ(again, s);
    EXPECT_EQ(Body(p1)->activeSkillList().size(), 1u);
}

TEST_F(Skills, ForceCompleteNowSkipsTheDelayAndLeavesTheList) {
    Skill1V3* s = Fire(p1);
    ASSERT_NE(s, nullptr);
    s->ForceCompleteSkillNow();
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_EQ(Body(p1)->activeSkillList().size(), 1u);
}

TEST_F(Skills, ObjectWithoutAnAuthorDestroysItselfAndWritesNoHit) {
    Place(p1, {-6, 10});
    Place(p2, {6, 10});
    Frames(1);
    Skill1V3* s = Fire(p1);
    ASSERT_NE(s, nullptr);
    ae::Ref<Skill1V3> ref(s);
    ae::DestroyImmediate(Body(p1)->gameObject());  // the author is rebuilt while the shot flies
    FramesUntil([&] { return !ref; }, 120);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(p2->inputHit->pending());
    // And one that meets nothing ends at its lifetime.
    p1->coreCtrl.reset();
    CoreControllerV3* fresh = p1->SpawnBody(*asset, {-6, 10}, 0);
    p1->coreCtrl = fresh;
    fresh->ready = true;
    Frames(1);
    Skill1V3* lone = Fire(p1);
    ASSERT_NE(lone, nullptr);
    ae::Ref<Skill1V3> loneRef(lone);
    lone->targetTag = "Nobody";
    ae::DestroyImmediate(fresh->gameObject());
    Frames(60 * 2 + 5);
    EXPECT_FALSE(loneRef);
}

TEST_F(Skills, BeamCompletionClearsTheSkill2StateAtOnceAndReturnsAfterTheDelay) {
    Skill1V3* s = Fire(p1);  // any skill object stands in for the beam
    ASSERT_NE(s, nullptr);
    p1->inputSkill2State = Skill2State::LAUNCH;
    Body(p1)->CompleteSkill2(s);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    Frames(7);  // delay 0.1 s
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    // The ultimate's completion clears its flag the same way.
    Skill1V3* t = Fire(p1);
    p1->inputSkill3 = true;
    Body(p1)->CompleteSkill3(t);
    EXPECT_FALSE(p1->inputSkill3);
}

class SpawningBody : public CoreControllerV3 {
public:
    SkillV3* spawned = nullptr;
    void StartSkill2() override { spawned = SpawnSkill(skill1Pbs, animCtrl->skill2Trans.get()); }
};

TEST_F(Skills, StandardSpawnAimsAtTheOpponentAndListsTheObject) {
    ClassRegistry::Body<SpawningBody>("SpawningBody");
    ae::Json j = FighterJson(11);
    j["body"] = "SpawningBody";
    auto a = HeroAsset::FromJson(j, "spawning");
    ae::DestroyImmediate(Body(p2)->gameObject());
    CoreControllerV3* b = p2->SpawnBody(*a, {6, 10}, 0);
    b->gameObject()->tag = "Enemy";
    p2->coreCtrl = b;
    b->ready = true;
    Place(p1, {-6, 4});
    Frames(2);
    b->StartSkill2();
    auto* body = dynamic_cast<SpawningBody*>(b);
    ASSERT_NE(body->spawned, nullptr);
    SkillV3* s = body->spawned;
    EXPECT_EQ(s->author.get(), b);
    EXPECT_EQ(s->targetTag, "Player");
    EXPECT_NEAR(s->transform()->rotation(), 180 + std::atan(6.f / 12.f) * ae::kRad2Deg, 1.f);
    ASSERT_EQ(b->activeSkillList().size(), 1u);
    EXPECT_EQ(b->activeSkillList()[0].get(), s);
}

TEST_F(Skills, ExplosionPlaysTheSkill2ImpactAndReturnsIt) {
    Body(p1)->Explosion({1, 5});
    ASSERT_EQ(pool->spawnedCount(), 1);
    Frames(30);
    EXPECT_EQ(pool->spawnedCount(), 1);
    Frames(10);
    EXPECT_EQ(pool->spawnedCount(), 0);
}

}  // namespace
