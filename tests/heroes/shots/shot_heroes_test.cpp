// The shot heroes' bodies, cast from their own assets against a fighter that stands still and
// only records its pending hits: the cast's timings, the objects at their anchors, the hits of each
// series, and the objects going back to the pool.
#include <cmath>
#include <string>
#include <vector>

#include "battle/fighter/anim_controller_v3.h"
#include "engine/core/assets.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "heroes/hero_arena.h"

namespace {

using heroes_test::HitLog;
using heroes_test::kFrame;

enum class Completion { Series, Lifetime };

struct Cast {
    float castAt = -1, spawnAt = -1, contactAt = -1, finisherAt = -1, endAt = -1, goneAt = -1;
    float threatOffAt = -1;
    ae::Vec2 spawnPos{}, anchorPos{};
    float objDelay = 0, objLifeTime = 0, objRatio = 0;
    std::vector<HitInfo> hits;
    float Damage() const {
        float d = 0;
        for (const HitInfo& h : hits) d += h.damage;
        return d;
    }
    const HitInfo* Finisher() const {
        for (const HitInfo& h : hits)
            if (h.hitType == HitInfo::kHeavy) return &h;
        return nullptr;
    }
};

class ShotHeroes : public heroes_test::HeroArena {
protected:
    void BuildHero(int id, ae::Vec2 enemy = {1.5f, 5}) {
        playerAssetPath = HeroAsset::PathOf(id);
        enemyAssetPath = HeroAsset::PathOf(2);
        playerPos = {-2, 5};
        enemyPos = enemy;
        Build();
        p2->takeHits = false;  // the slot is looked at, not taken
    }
    CoreControllerV3* Me() { return Body(p1); }
    float P() const { return p1->power; }

    // Casts a skill from the body's entry and follows it for `seconds`.
    Cast Run(int skill, float seconds = 9) {
        Cast c;
        HitLog log;
        log.Look(*p2, Now());
        int ends = skill == 2 ? p1->endSkill2s : p1->endSkill3s;
        c.castAt = Now();
        heroes_test::CastSkill(Me(), skill);
        ae::Ref<SkillV3> obj;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frames(1);
            log.Look(*p2, Now());
            bool threat = skill == 2 ? p2->inputTargetSkill2 : p2->inputTargetSkill3;
            if (c.threatOffAt < 0 && !threat) c.threatOffAt = Now();
            if (!obj && !Me()->activeSkillList().empty()) {
                obj = Me()->activeSkillList().front().get();
                c.spawnAt = Now();
                c.spawnPos = obj->transform()->position();
                ae::GameObject* anchor = skill == 2 ? Me()->animCtrl->skill2Trans.get() : Me()->animCtrl->skill3Trans.get();
                c.anchorPos = anchor->transform()->position();
                c.objDelay = obj->delay;
                c.objLifeTime = obj->lifeTime;
                c.objRatio = obj->skillRatio();
            }
            if (obj && c.goneAt < 0 && Me()->activeSkillList().empty() && !obj->gameObject()->activeSelf())
                c.goneAt = Now();
            if (c.endAt < 0 && (skill == 2 ? p1->endSkill2s : p1->endSkill3s) > ends) c.endAt = Now();
        }
        float first = log.entries.empty() ? -1 : log.entries.front().time;
        c.contactAt = first;
        for (const auto& e : log.entries) {
            c.hits.push_back(e.hit);
            if (c.finisherAt < 0 && e.hit.hitType == HitInfo::kHeavy) c.finisherAt = e.time;
        }
        return c;
    }
};

// Within a frame or two of the expected time (chained waits each may run into the next frame).
void ExpectAt(float got, float want, const char* what, int waits = 3) {
    EXPECT_GE(got, want - 1e-3f) << what;
    EXPECT_LE(got, want + waits * kFrame + 1e-3f) << what;
}

struct ShotCase {
    int hero;
    int skill;
    float spawnAfterBuff;  // object leaves this long after the charge
    float endAfterLaunch;  // the cast ends at charge + launch time + this
    float damage;          // in units of the controller's power
    float finisherAfter;   // from contact to the finisher
    float magnitude;       // the finisher's knock-back
    int lightHits;
    Completion completion;
    float goneAfter;       // series completion: from contact to the object's return (plus its delay when timed)
    bool timed;
    float enemyX = 1.5f;  // staying bursts sit just ahead of the caster: the opponent stands close
};

constexpr float kNear = 0.2f;

const ShotCase kShotCases[] = {
    {0, 2, 0.25f, -0.05f, 1.0f, 0.3f, 17, 2, Completion::Series, 0.1f, false},
    {0, 3, 0.4f, 0.1f, 1.7f, 0.6f, 24, 2, Completion::Series, 0.2f, false},
    {5, 2, 0.35f, 0.35f - 0.2f, 1.0f, 0.3f, 23, 2, Completion::Series, 0.1f, true},
    {5, 3, 0.4f, 0.1f, 1.6f, 0.7f, 24, 4, Completion::Lifetime, 0, true},
    {6, 2, 0.3f, 0.3f - 0.1f, 1.0f, 0.7f, 24, 4, Completion::Lifetime, 0, true, kNear},
    {6, 3, 0.4f, 0.1f, 1.6f, 0.7f, 24, 4, Completion::Lifetime, 0, true, kNear},
    {10, 2, 0.35f, 0.35f - 0.2f, 1.0f, 0.3f, 23, 2, Completion::Series, 0.1f, false},
    {10, 3, 0.4f, 0.1f, 1.6f, 0.5f, 24, 4, Completion::Lifetime, 0, false},
    {14, 2, 0.3f, 0.3f - 0.1f, 1.0f, 0.5f, 22, 4, Completion::Lifetime, 0, false, kNear},
    {14, 3, 0.2f, 0.1f, 1.7f, 0.45f, 23, 2, Completion::Series, 0.2f, false},
    {22, 2, 0.35f, 0.35f - 0.2f, 1.0f, 0.3f, 23, 2, Completion::Series, 0.1f, true},
    {22, 3, 0.4f, 0.1f, 1.6f, 0.5f, 17, 4, Completion::Lifetime, 0, true, kNear},
    {19, 2, 0.3f, 0.3f - 0.1f, 1.0f, 0.5f, 22, 4, Completion::Lifetime, 0, false},
    {20, 2, 0.3f, 0.3f - 0.1f, 1.0f, 0.5f, 22, 4, Completion::Lifetime, 0, false},
    {62, 3, 0.4f, 0.1f, 1.6f, 0.7f, 24, 4, Completion::Lifetime, 0, false, kNear},
    {31, 2, 0.4f, 0.4f - 0.1f, 1.0f, 0.7f, 24, 4, Completion::Lifetime, 0, true, kNear},
    // The close-up lasts the skill-2 charge (1.2 s in the asset), not the skill-3 one (1.5 s).
    {31, 3, 1.2f - 1.5f + 0.4f, 1.2f - 1.5f + 0.1f, 1.9f, 0.3f, 17, 2, Completion::Series, 0.1f, true},
};

class ShotSkills : public ShotHeroes, public testing::WithParamInterface<ShotCase> {};

TEST_P(ShotSkills, SpawnAtTheAnchorHitWithTheSeriesAndRetireTheObject) {
    {
        const ShotCase& k = GetParam();
        BuildHero(k.hero, {k.enemyX, 5});
        AnimControllerV3* anim = Me()->animCtrl.get();
        float buff = k.skill == 2 ? anim->skill2BuffTime : anim->skill3BuffTime;
        float launch = k.skill == 2 ? anim->skill2LaunchTime : anim->skill3LaunchTime;
        Cast c = Run(k.skill);

        ASSERT_GT(c.spawnAt, 0);
        ExpectAt(c.spawnAt - c.castAt, buff + k.spawnAfterBuff, "spawn");
        EXPECT_LT(std::abs(c.spawnPos.x - c.anchorPos.x), 0.6f);
        EXPECT_LT(std::abs(c.spawnPos.y - c.anchorPos.y), 0.6f);
        ExpectAt(c.endAt - c.castAt, buff + launch + k.endAfterLaunch, "end", 5);

        ASSERT_GT(c.contactAt, 0) << "spawned at " << c.spawnPos.x << ", opponent at " << k.enemyX;
        EXPECT_NEAR(c.Damage(), k.damage * P(), 1e-3f * P());
        ASSERT_NE(c.Finisher(), nullptr);
        EXPECT_FLOAT_EQ(c.Finisher()->magnitude, k.magnitude);
        EXPECT_FLOAT_EQ(c.Finisher()->duration, 0.75f);
        EXPECT_EQ(static_cast<int>(c.hits.size()), k.lightHits + 1);
        for (int i = 0; i < k.lightHits; ++i) {
            EXPECT_EQ(c.hits[i].hitType, k.lightHits == 2 ? i : i % 4);
            EXPECT_FLOAT_EQ(c.hits[i].magnitude, 0.2f);
            EXPECT_EQ(c.hits[i].attackType, AttackType::Normal);
        }
        ExpectAt(c.finisherAt - c.contactAt, k.finisherAfter, "finisher", 6);

        ASSERT_GT(c.goneAt, 0) << "the object never went back to the pool";
        if (k.completion == Completion::Series)
            ExpectAt(c.goneAt - c.contactAt, k.goneAfter + (k.timed ? c.objDelay : 0), "return", 6);
        else
            EXPECT_LE(c.goneAt - c.spawnAt, c.objLifeTime + (k.timed ? c.objDelay : 0) + 3 * kFrame);
        EXPECT_TRUE(Me()->activeSkillList().empty());
        EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
        EXPECT_FALSE(p1->inputSkill3);
        EXPECT_FALSE(p2->inputTargetSkill2);
        EXPECT_FALSE(p2->inputTargetSkill3);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, ShotSkills, testing::ValuesIn(kShotCases),
                         [](const testing::TestParamInfo<ShotCase>& i) {
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

// ---- a cast cut short, a series through the opponent's transformation

const int kSkill2Heroes[] = {0, 5, 6, 10, 14, 19, 20, 22, 31, 32, 42, 62};

class ChargeCutShort : public ShotHeroes, public testing::WithParamInterface<int> {};

TEST_P(ChargeCutShort, AHitDuringTheChargeLeavesNoObjectAndNoHit) {
    BuildHero(GetParam(), {12, 5});
    HitLog log;
    log.Look(*p2, Now());
    Me()->LaunchSkill2();
    Frames(30);
    Me()->CancelSkill2();  // what the skill state does when a hit lands while charging
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        log.Look(*p2, Now());
        ASSERT_TRUE(Me()->activeSkillList().empty());
    }
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(p1->endSkill2s, 0);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::BUFF);
}

INSTANTIATE_TEST_SUITE_P(Heroes, ChargeCutShort, testing::ValuesIn(kSkill2Heroes),
                         [](const testing::TestParamInfo<int>& i) { return "Hero" + std::to_string(i.param); });

class StrikeStopped : public ShotHeroes, public testing::WithParamInterface<int> {};

TEST_P(StrikeStopped, ADirectStrikeStoppedAfterItsFirstBlowPutsItsEffectBack) {
    {
        BuildHero(GetParam(), {12, 5});
        Me()->LaunchSkill2();
        HitLog log;
        log.Look(*p2, Now());
        FramesUntil([&] {
            log.Look(*p2, Now());
            return !log.entries.empty();
        });
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(pool->spawnedCount(), 1);  // the effect on the opponent
        Me()->ForceAllCoroutine();  // the opponent begins to transform
        Frames(60 * 2);
        EXPECT_EQ(pool->spawnedCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, StrikeStopped, testing::Values(32, 42, 62),
                         [](const testing::TestParamInfo<int>& i) { return "Hero" + std::to_string(i.param); });

struct SeriesCase {
    int hero, skill;
    float damage;  // the whole series, in units of the controller's power
    float enemyX;
};

class SeriesThroughTransform : public ShotHeroes, public testing::WithParamInterface<SeriesCase> {};

// The opponent begins to transform just after contact: the caster's tracked routines stop and its
// objects go back to the pool, but the series goes on and puts its effects back.
TEST_P(SeriesThroughTransform, TheSeriesHitsToItsEndAndLeavesNothingOut) {
    const SeriesCase& k = GetParam();
    BuildHero(k.hero, {k.enemyX, 5});
    HitLog log;
    log.Look(*p2, Now());
    heroes_test::CastSkill(Me(), k.skill);
    FramesUntil([&] {
        log.Look(*p2, Now());
        return !log.entries.empty();
    });
    ASSERT_FALSE(log.entries.empty());
    Me()->ForceAllCoroutine();
    Me()->HideAllActiveSkill();
    EXPECT_TRUE(Me()->activeSkillList().empty());
    for (int i = 0; i < 60 * 3; ++i) {
        Frames(1);
        log.Look(*p2, Now());
    }
    float sum = 0;
    for (const auto& e : log.entries) sum += e.hit.damage;
    EXPECT_NEAR(sum, k.damage * P(), 1e-3f * P());
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_TRUE(Me()->activeSkillList().empty());
}

const SeriesCase kSeriesCases[] = {
    {0, 3, 1.7f, 1.5f}, {5, 3, 1.6f, 1.5f}, {10, 3, 1.6f, 1.5f}, {14, 2, 1.0f, 0.2f},
    {20, 2, 1.0f, 1.5f}, {62, 3, 1.6f, 0.2f}, {31, 3, 1.9f, 1.5f},
};

INSTANTIATE_TEST_SUITE_P(Heroes, SeriesThroughTransform, testing::ValuesIn(kSeriesCases),
                         [](const testing::TestParamInfo<SeriesCase>& i) {
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

// ---- hits written straight onto the opponent

struct DirectCase {
    int hero;
    float firstAfterBuff;  // the first blow, after the charge
    std::vector<float> magnitudes;
    float endAfterFirst;
};

const DirectCase kDirectCases[] = {
    {42, 0.25f, {0.5f, 24.f}, 1.2f},
    {62, 0.25f, {0.5f, 24.f}, 1.2f},
    {32, 0.4f, {22.5f}, 1.1f},
};

class DirectBlows : public ShotHeroes, public testing::WithParamInterface<DirectCase> {};

TEST_P(DirectBlows, LandAtAnyDistanceOnTheControllersPower) {
    {
        const DirectCase& k = GetParam();
        BuildHero(k.hero, {20, 5});
        p1->power = 2 * Me()->power;  // boosted: the blows follow the controller
        HitLog log;
        log.Look(*p2, Now());
        float cast = Now(), endAt = -1;
        Me()->LaunchSkill2();
        for (int i = 0; i < 60 * 5; ++i) {
            Frames(1);
            log.Look(*p2, Now());
            if (endAt < 0 && p1->endSkill2s > 0) endAt = Now();
        }
        ASSERT_EQ(log.entries.size(), k.magnitudes.size());
        float buff = Me()->animCtrl->skill2BuffTime;
        ExpectAt(log.entries[0].time - cast, buff + k.firstAfterBuff, "first blow");
        for (size_t i = 0; i < k.magnitudes.size(); ++i) {
            const HitInfo& h = log.entries[i].hit;
            EXPECT_FLOAT_EQ(h.damage, P());
            EXPECT_EQ(h.hitType, HitInfo::kHeavy);
            EXPECT_FLOAT_EQ(h.magnitude, k.magnitudes[i]);
            EXPECT_EQ(h.attackType, AttackType::Skill);
        }
        if (k.magnitudes.size() == 2) ExpectAt(log.entries[1].time - log.entries[0].time, 0.4f, "second blow");
        ExpectAt(endAt - log.entries[0].time, k.endAfterFirst, "end", 4);
        EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
        EXPECT_EQ(pool->spawnedCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, DirectBlows, testing::ValuesIn(kDirectCases),
                         [](const testing::TestParamInfo<DirectCase>& i) { return "Hero" + std::to_string(i.param.hero); });

// ---- the flurries

struct FlurryCase {
    int hero;
    int hits;
    float damage;  // in units of the body's own power
    AttackType attackType;
    float firstToLast;  // from the first hit to the last
};

class Flurry : public ShotHeroes, public testing::WithParamInterface<FlurryCase> {};

// The opponent is moved away after the first hit: the effect follows it, the direction stays.
TEST_P(Flurry, JumpsShortOfTheOpponentAndStrikesAlongTheDirectionTakenOnce) {
    const FlurryCase& k = GetParam();
    BuildHero(k.hero, {6, 5});
    p1->power = 3 * Me()->power;  // boosts change the series, not the flurry
    CoreControllerV3* other = Body(p2);
    HitLog log;
    log.Look(*p2, Now());
    Me()->LaunchSkill3();
    FramesUntil([&] {
        log.Look(*p2, Now());
        return !log.entries.empty();
    });
    ASSERT_EQ(log.entries.size(), 1u);
    ae::Vec2 d = log.entries[0].hit.director;
    EXPECT_NEAR(d.Length(), 1.f, 1e-3f);
    ae::Vec2 jump = other->transform()->position() - d * 1.5f;
    EXPECT_NEAR(Me()->transform()->position().x, jump.x, 0.3f);
    EXPECT_NEAR(Me()->transform()->position().y, jump.y, 0.3f);

    ae::Vec2 moved = other->transform()->position() + ae::Vec2{0, 4};
    other->transform()->SetPosition(moved);
    auto* effect = Me()->extras.Effect("effHitSkill3_Attack");
    ASSERT_NE(effect, nullptr);
    int frames = FramesUntil([&] {
        log.Look(*p2, Now());
        return static_cast<int>(log.entries.size()) == 2;
    });
    ASSERT_LT(frames, 60);
    EXPECT_NEAR(effect->transform()->position().x, other->transform()->position().x, 1e-3f);
    EXPECT_NEAR(effect->transform()->position().y, other->transform()->position().y, 1e-3f);

    bool spawned = false;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        log.Look(*p2, Now());
        if (!Me()->activeSkillList().empty()) spawned = true;
    }
    ASSERT_GE(static_cast<int>(log.entries.size()), k.hits);
    float sum = 0;
    for (int i = 0; i < k.hits; ++i) {
        const HitInfo& h = log.entries[i].hit;
        sum += h.damage;
        EXPECT_FLOAT_EQ(h.director.x, d.x);
        EXPECT_FLOAT_EQ(h.director.y, d.y);
        EXPECT_EQ(h.attackType, k.attackType);
    }
    EXPECT_NEAR(sum, k.damage * Me()->power, 1e-3f * Me()->power);
    ExpectAt(log.entries[k.hits - 1].time - log.entries[0].time, k.firstToLast, "last hit", 8);
    EXPECT_TRUE(spawned);  // the orb after the flurry
    EXPECT_EQ(p1->endSkill3s, 1);
    EXPECT_FALSE(p1->inputSkill3);
    EXPECT_FALSE(p2->inputTargetSkill3);
}

const FlurryCase kFlurryCases[] = {
    {19, 3, 0.8f, AttackType::Normal, 0.3f + 0.35f},
    {20, 8, 0.85f, AttackType::Skill, 1.795f - 0.2f},
    {80, 8, 0.85f, AttackType::Skill, 1.795f - 0.2f},
};

INSTANTIATE_TEST_SUITE_P(Heroes, Flurry, testing::ValuesIn(kFlurryCases),
                         [](const testing::TestParamInfo<FlurryCase>& i) { return "Hero" + std::to_string(i.param.hero); });

// ---- ultimates whose object or dash hits on the body's own power

TEST_F(ShotHeroes, Hero42sOrbHitsOnItsOwnAndGoesBackAfterItsDelay) {
    BuildHero(42, {3, 5});
    p1->power = 2 * Me()->power;
    Cast c = Run(3);
    ASSERT_EQ(c.hits.size(), 1u);  // the body writes none
    ASSERT_GT(c.goneAt, 0);
    EXPECT_FLOAT_EQ(c.hits[0].damage, c.objRatio * Me()->power);  // the body's own power, not the controller's
    ExpectAt(c.goneAt - c.contactAt, c.objDelay, "return", 3);
    EXPECT_EQ(pool->spawnedCount(), 0);  // the impact effect too
    EXPECT_FALSE(p1->inputSkill3);
}

TEST_F(ShotHeroes, Hero32DashesCatchesStrikesThenItsBurstStartsTheSeries) {
    BuildHero(32, {6, 5});
    p1->power = 2 * Me()->power;
    float pb = Me()->power;
    float buff = Me()->animCtrl->skill3BuffTime;
    Cast c = Run(3);
    ASSERT_EQ(c.hits.size(), 7u);  // catch, blow, four light hits and the finisher
    const HitInfo& caught = c.hits[0];
    EXPECT_FLOAT_EQ(caught.damage, 0);
    EXPECT_EQ(caught.hitType, HitInfo::kNoAnim);
    EXPECT_EQ(caught.attackType, AttackType::SkillAttack);
    const HitInfo& blow = c.hits[1];
    EXPECT_FLOAT_EQ(blow.damage, 0.5f * pb);
    EXPECT_EQ(blow.hitType, HitInfo::kHeavy);
    EXPECT_FLOAT_EQ(blow.magnitude, 23.5f);
    ExpectAt(c.contactAt - c.castAt, buff, "catch");
    ExpectAt(c.spawnAt - c.castAt, buff + 0.1f + 1.1f, "burst", 4);
    float series = 0;
    for (size_t i = 2; i < c.hits.size(); ++i) series += c.hits[i].damage;
    EXPECT_NEAR(series, 1.0f * P(), 1e-3f * P());  // its first light hit replaced the burst's own
    EXPECT_FLOAT_EQ(c.hits.back().magnitude, 25.f);
    ExpectAt(c.endAt - c.castAt, buff + 2.4f, "end", 5);
    ASSERT_GT(c.goneAt, 0);
    EXPECT_FALSE(p1->inputSkill3);
}

// A hand-edited asset whose ultimate template is another skill object: nothing is launched.
TEST_F(ShotHeroes, Hero31WithoutItsShotOnTheTemplateLaunchesNothing) {
    auto loaded = ae::Assets::LoadJson(HeroAsset::PathOf(31));
    ASSERT_TRUE(loaded);
    ae::Json j = *loaded;
    j["skills"]["skill3Pbs"]["class"] = "SkillV3";
    playerJson = j;
    enemyAssetPath = HeroAsset::PathOf(2);
    playerPos = {-2, 5};
    enemyPos = {3, 5};
    Build();
    Me()->StartSkill3();
    EXPECT_TRUE(Me()->activeSkillList().empty());
    EXPECT_EQ(pool->spawnedCount(), 0);
}

}  // namespace
