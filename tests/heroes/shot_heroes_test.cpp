// The shot heroes' bodies, cast from their own assets against a fighter that stands still and
// only records its pending hits: the cast's timings, the objects at their anchors, the hits of each
// series, and the objects going back to the pool.
#include <cmath>
#include <string>
#include <vector>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/input_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "hero_arena.h"

namespace {

using heroes_test::HitLog;
using heroes_test::kFrame;

// Casts one skill per table row and compares the recorded timeline with the row. BuildHero sets up
// the fight, Run steps it frame by frame and fills a Cast with times, positions and hits, and the
// parameterized test subtracts those times and checks them through ExpectAt. Charge and launch
// times are read from the built animation controller, so the rows hold only offsets from them. The
// two values choose how the object's return is checked: at a set time after contact, or within its
// lifetime.
enum class Completion { Series, Lifetime };

struct Cast {
    // Times are absolute readings of Now(), and -1 means the event was not seen, so a test asserts
    // that a time is positive before it relies on it.
    float castAt = -1, spawnAt = -1, contactAt = -1, finisherAt = -1, endAt = -1, goneAt = -1;
    float threatOffAt = -1;
    ae::Vec2 spawnPos{}, anchorPos{};
    float objDelay = 0, objLifeTime = 0;
    std::vector<HitInfo> hits;
    float Damage() const {
        float d = 0;
        for (const HitInfo& h : hits) d += h.damage;
        return d;
    }
    // Returns the first heavy hit, or null if there is none. The pointer goes into hits, so it
    // holds only while this Cast lives and hits is unchanged.
    const HitInfo* Finisher() const {
        for (const HitInfo& h : hits)
            if (h.hitType == HitInfo::kHeavy) return &h;
        return nullptr;
    }
};

class ShotHeroes : public heroes_test::HeroArena {
protected:
    // The asset paths and positions have to be set before Build(), which sets up the fight from
    // them. With the default the opponent stands 3.5 units away, from -2 to 1.5.
    void BuildHero(int id, ae::Vec2 enemy = {1.5f, 5}) {
        playerAssetPath = HeroAsset::PathOf(id);
        enemyAssetPath = HeroAsset::PathOf(2);
        playerPos = {-2, 5};
        enemyPos = enemy;
        Build();
        p2->takeHits = false;  // the slot is looked at, not taken
    }
    CoreControllerV3* Me() { return Body(p1); }
    // The controller's power, which the series damage is measured in; the body has a power of its
    // own.
    float P() const { return p1->power; }

    // Casts a skill from the body's entry and follows it for `seconds`.
    Cast Run(int skill, float seconds = 9) {
        Cast c;
        HitLog log;
        log.Look(*p2, Now());
        // The end of the cast is seen as a rise over this count, so earlier casts do not matter.
        int ends = skill == 2 ? p1->endSkill2s : p1->endSkill3s;
        c.castAt = Now();
        if (skill == 2)
            Me()->LaunchSkill2();
        else
            Me()->LaunchSkill3();
        ae::Ref<SkillV3> obj;
        // Runs the full time even when the cast is over, so late hits and the object's return are
        // still recorded.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frames(1);
            log.Look(*p2, Now());
            bool threat = skill == 2 ? p2->inputTargetSkill2 : p2->inputTargetSkill3;
            if (c.threatOffAt < 0 && !threat) c.threatOffAt = Now();
            // Follows only the first object put out. It is seen after a frame has run, so its
            // position may already be slightly off the anchor.
            if (!obj && !Me()->activeSkillList().empty()) {
                obj = Me()->activeSkillList().front().get();
                c.spawnAt = Now();
                c.spawnPos = obj->transform()->position();
                ae::GameObject* anchor = skill == 2 ? Me()->animCtrl->skill2Trans.get() : Me()->animCtrl->skill3Trans.get();
                c.anchorPos = anchor->transform()->position();
                c.objDelay = obj->delay;
                c.objLifeTime = obj->lifeTime;
            }
            // Gone means both off the body's list and inactive; either one alone does not count.
            if (obj && c.goneAt < 0 && Me()->activeSkillList().empty() && !obj->gameObject()->activeSelf())
                c.goneAt = Now();
            if (c.endAt < 0 && (skill == 2 ? p1->endSkill2s : p1->endSkill3s) > ends) c.endAt = Now();
        }
        float first = log.entries.empty() ? -1 : log.entries.front().time;
        c.contactAt = first;
        for (const auto& e : log.entries) {
            c.hits.push_back(e.hit);
            // Keeps the time of the first heavy hit, the same one Finisher() returns.
            if (c.finisherAt < 0 && e.hit.hitType == HitInfo::kHeavy) c.finisherAt = e.time;
        }
        return c;
    }
};

// Within a frame or two of the expected time (chained waits each may run into the next frame).
void ExpectAt(float got, float want, const char* what, int waits = 3) {
    // Early is allowed by 1 ms only, while late grows with the number of chained waits: want 0.3
    // with waits 6 accepts 0.299 up to 0.301 plus six frames.
    EXPECT_GE(got, want - 1e-3f) << what;
    EXPECT_LE(got, want + waits * kFrame + 1e-3f) << what;
}

struct ShotCase {
    int hero;
    int skill;
    float spawnAfterBuff;  // object leaves this long after the charge
    // May be negative: -0.05 ends the cast just before charge plus launch time have passed.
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

// An opponent at 0.2 is 2.2 units from the caster at -2, instead of 3.5.
constexpr float kNear = 0.2f;

// Read the first row as: hero 0's skill 2 puts its object out 0.25 s after the charge, lands two
// light hits and a finisher 0.3 s after contact for 1.0 P in total, and has the object back 0.1 s
// after contact. Lifetime rows leave goneAfter at 0, as it is not read for them.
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
        // The loose 0.6 leaves room for movement within the frame of the spawn.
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
            // Two light hits must have types 0 and 1; four must run 0, 1, 2, 3.
            EXPECT_EQ(c.hits[i].hitType, k.lightHits == 2 ? i : i % 4);
            EXPECT_FLOAT_EQ(c.hits[i].magnitude, 0.2f);
            EXPECT_EQ(c.hits[i].attackType, AttackType::Normal);
        }
        ExpectAt(c.finisherAt - c.contactAt, k.finisherAfter, "finisher", 6);

        ASSERT_GT(c.goneAt, 0) << "the object never went back to the pool";
        // Hero 5's skill 2 is timed, so its return is due 0.1 s plus the object's delay after
        // contact. A lifetime object has only an upper limit, counted from its spawn.
        if (k.completion == Completion::Series)
            ExpectAt(c.goneAt - c.contactAt, k.goneAfter + (k.timed ? c.objDelay : 0), "return", 6);
        else
            EXPECT_LE(c.goneAt - c.spawnAt, c.objLifeTime + (k.timed ? c.objDelay : 0) + 3 * kFrame);
        // The cast must leave nothing behind: no active object, the caster's inputs reset and the
        // opponent's target flags down.
        EXPECT_TRUE(Me()->activeSkillList().empty());
        EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
        EXPECT_FALSE(p1->inputSkill3);
        EXPECT_FALSE(p2->inputTargetSkill2);
        EXPECT_FALSE(p2->inputTargetSkill3);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, ShotSkills, testing::ValuesIn(kShotCases),
                         [](const testing::TestParamInfo<ShotCase>& i) {
                             // Test names must be unique within the suite, so a second row for the
                             // same hero and skill would need another part in its name.
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

}  // namespace
