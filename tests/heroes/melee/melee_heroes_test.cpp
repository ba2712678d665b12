// The rush, teleport and cinematic heroes' bodies (25 to 30, 33, 37) on their own hero assets:
// each skill cast from the skill entry, its hits with their power and type, its timings and where
// the body ends, its effects, its completion; and the cases that would break a fight.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/skill_v3.h"
#include "engine/fx/particles.h"
#include "heroes/hero_arena.h"
#include "heroes/frame/melee_moves.h"

namespace {

using heroes_test::HitLog;
using heroes_test::kFrame;

// Whose power a hit multiplies: the controller's (after boosts) or the body's own (the asset's).
enum class Power { P, Pb };

struct Expected {
    float gap;  // seconds since the previous hit (the first: since the case's reference)
    float k;
    Power power;
    int hitType;
    float magnitude;
    float duration;
    float delay;
    AttackType attackType;
    ae::Vec2 director{1, 0};
    int slack = 0;  // frames more than one that the hit may come late (an object's contact)
};

constexpr AttackType N = AttackType::Normal;
constexpr AttackType S = AttackType::Skill;
constexpr AttackType SA = AttackType::SkillAttack;
constexpr AttackType A = AttackType::Attack;
constexpr float kNoCheck = -1;
// The aim from (3.5, 7.5) toward (3, 5).
const ae::Vec2 kFromAbove{-0.5f / std::sqrt(6.5f), -2.5f / std::sqrt(6.5f)};

// Where the first expected hit is timed from: the cast plus a charge time plus an offset, or the
// object's contact (the first hit seen).
enum class From { Skill2Charge, Skill3Charge, Contact };

struct Case {
    const char* name;
    int hero;
    int skill;
    From from;
    float offset;
    std::vector<Expected> hits;
    // The cast's length from the cast, given the two charge times and the launch times.
    std::function<float(const AnimControllerV3&)> length;
    // Where the body stands when the cast ends, with the opponent at (3, 5) and the body at (-3, 5).
    ae::Vec2 endPos{kNoCheck, kNoCheck};
    ae::Vec2 enemyAt{3, 5};  // close for the objects that stay on or just ahead of the fighter
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MeleeHeroes : public heroes_test::HeroArena {
protected:
    static constexpr float kBoosted = 250;  // the controller's power; the body keeps the asset's

    // The player's fighter of that hero at me and the opponent at enemyAt; fighters of an
    // earlier start are put away first.
    void Start(int hero, ae::Vec2 enemyAt = {3, 5}, ae::Vec2 me = {-3, 5}) {
        if (p1) {
            ae::DestroyImmediate(p1->gameObject());
            ae::DestroyImmediate(p2->gameObject());
            HeroAsset::ClearCache();
        }
        playerAssetPath = HeroAsset::PathOf(hero);
        playerPos = me;
        enemyPos = enemyAt;
        Build();
        p1->power = kBoosted;
        p2->takeHits = false;  // the slot is looked at, not taken
    }
    float Pb() { return Body(p1)->power; }
    void Cast(int skill) {
        heroes_test::CastSkill(p1, skill);
    }
    bool CastOpen(int skill) {
        return skill == 2 ? p1->inputSkill2State != Skill2State::NONE : p1->inputSkill3;
    }
};

const std::vector<Expected> kTwoHit(float m) {
    return {{0, 0.15f, Power::P, 0, 0.2f, 0.5f, 0, N},
            {0.1f, 0.15f, Power::P, 1, 0.2f, 0.5f, 0, N},
            {0.2f, 0.7f, Power::P, 4, m, 0.75f, 0.2f, N}};
}

const std::vector<Expected> kFourHit(float k, float K) {
    return {{0, k, Power::P, 0, 0.2f, 0.5f, 0, N},   {0.1f, k, Power::P, 1, 0.2f, 0.5f, 0, N},
            {0.1f, k, Power::P, 2, 0.2f, 0.5f, 0, N}, {0.2f, k, Power::P, 3, 0.2f, 0.5f, 0, N},
            {0.3f, K, Power::P, 4, 24, 0.75f, 0, N}};
}

std::vector<Case> Cases() {
    auto standard2 = [](float L, float E) {
        return [L, E](const AnimControllerV3& a) { return a.skill2BuffTime + L + a.skill2LaunchTime - E; };
    };
    return {
        {"25 skill 2", 25, 2, From::Contact, 0, kTwoHit(23), standard2(0.35f, 0.2f)},
        {"25 skill 3: hold, rush, empty strike, finisher of 2 P", 25, 3, From::Skill3Charge, 0.1f,
         {{0, 0, Power::P, MeleeMoves::kHoldHit, 0, 1, 0, N},
          {0.15f, 0, Power::P, 0, 0, 1, 0, N},
          {0.5f, 2, Power::P, 4, 24, 0.7f, 0, N}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 1.15f; }, {2, 5}},
        {"26 skill 2: the series' first hit replaces the shot's own", 26, 2, From::Contact, 0, kTwoHit(22),
         standard2(0.4f, 0.3f)},
        {"26 skill 3: nine strikes of the body's power", 26, 3, From::Skill3Charge, 0.1f + 0.3f,
         {{0, 0.1f, Power::Pb, 0, 0, 0.4f, 0, S},
          {0.25f, 0.1f, Power::Pb, 1, 0, 0.4f, 0, S},
          {0.25f, 0.15f, Power::Pb, 2, 0, 0.4f, 0, S},
          {0.4f, 0.15f, Power::Pb, 3, 0, 0.4f, 0, S},
          {0.2f, 0.2f, Power::Pb, 2, 0, 0.4f, 0, S},
          {0.2f, 0.2f, Power::Pb, 3, 0, 0.4f, 0, S},
          {0.2f, 0.25f, Power::Pb, 2, 0, 0.8f, 0, S},
          {0.2f, 0.25f, Power::Pb, 3, 0, 0.8f, 0, S},
          {0.3f, 0.35f, Power::Pb, 4, 18, 0.8f, 0, S}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 2.7f; }, {1.5f, 5}},
        {"27 skill 2: dash after the skill-3 charge, four strikes of the body's power", 27, 2, From::Skill3Charge,
         0.1f,
         {{0, 0, Power::Pb, MeleeMoves::kHoldHit, 0, 0.1f, 0, SA},
          {0.1f, 0.25f, Power::Pb, 0, 0.05f, 0.5f, 0.05f, SA},
          {0.3f, 0.25f, Power::Pb, 1, 0.1f, 0.5f, 0.05f, SA},
          {0.3f, 0.25f, Power::Pb, 2, 0.1f, 0.5f, 0.05f, SA},
          {0.4f, 0.35f, Power::Pb, 4, 24.5f, 0.85f, 0.05f, A}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 1.4f; }, {0.5f, 5}},
        {"27 skill 3: the four-hit series", 27, 3, From::Contact, 0, kFourHit(0.15f, 1),
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 0.1f + 0.3f + a.skill3LaunchTime - 0.4f + 0.1f; }},
        {"28 skill 2: three jumps, each strike along the aim from where it landed", 28, 2, From::Skill3Charge,
         0.1f + 0.075f,
         {{0, 0.25f, Power::Pb, 0, 0.05f, 0.5f, 0.05f, SA, {-1, 0}},
          {0.3f, 0.25f, Power::Pb, 1, 0.05f, 0.5f, 0.05f, SA, {1, 0}, 1},
          {0.3f, 0.25f, Power::Pb, 4, 24, 0.75f, 0.05f, SA, {0.1f, -1}, 1}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 1.075f; }, {3, 7}},
        {"28 skill 3: back off, the wave, a series that first drives down", 28, 3, From::Contact, 0,
         {{0, 0.45f, Power::P, 0, 10, 1, 0.05f, N, {0, -1}},
          {0.1f, 0.45f, Power::P, 1, 0.2f, 0.5f, 0.05f, N},
          {0.3f, 0.8f, Power::P, 4, 24, 0.75f, 0.05f, N, {1, 0}, 1}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 1.4f; }, {-1, 5}},
        {"29 skill 2: the object on the fighter makes its own hit", 29, 2, From::Contact, 0,
         {{0, 1.2f, Power::Pb, 4, 6, 1, 0.2f, N}},
         [](const AnimControllerV3& a) { return a.skill2BuffTime + 0.3f + 0.3f; }, {kNoCheck, kNoCheck}, {-2, 5}},
        {"29 skill 3: above the opponent, hold, slam", 29, 3, From::Skill3Charge, 0.1f + 0.1f,
         {{0, 0, Power::Pb, MeleeMoves::kHoldHit, 0, 1.5f, 0, N, {0, -1}},
          {0.7f, 0.15f, Power::Pb, 4, 23, 0.7f, 0.05f, S, {0.1f, -1}}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 1.7f; }, {3, 6}},
        {"30 skill 2: the blast's two hits", 30, 2, From::Contact, 0,
         {{0, 0.5f, Power::P, 0, 0.2f, 0.5f, 0, N}, {0.15f, 0.5f, Power::P, 0, 24, 0.75f, 0.2f, N}},
         [](const AnimControllerV3& a) { return a.skill2BuffTime + 0.5f + a.skill2LaunchTime - 0.1f; },
         {kNoCheck, kNoCheck}, {-1, 5}},
        {"30 skill 3: hold, rush, five strikes, beside the opponent, the twin-anchor beam", 30, 3,
         From::Skill3Charge, 0.1f,
         {{0, 0, Power::P, 0, 0, 1, 0, N},
          {0.15f, 0, Power::P, 0, 0, 1, 0, N, {1, 0}, 1},
          {0.5f, 0.2f, Power::P, 1, 0, 1, 0, N},
          {0.15f, 0.2f, Power::P, 2, 0, 1, 0, N},
          {0.15f, 0.2f, Power::P, 1, 0, 1, 0, N},
          {0.15f, 0.2f, Power::P, 2, 0, 2, 0, N},
          // the beam, from beside and above the opponent
          {0.2f + 0.75f + 0.5f, 0.1f, Power::P, 0, 0.2f, 0.5f, 0, N, kFromAbove, 4},
          {0.1f, 0.1f, Power::P, 1, 0.2f, 0.5f, 0, N, kFromAbove},
          {0.1f, 0.1f, Power::P, 2, 0.2f, 0.5f, 0, N, kFromAbove},
          {0.2f, 0.1f, Power::P, 3, 0.2f, 0.5f, 0, N, kFromAbove},
          {0.3f, 0.6f, Power::P, 4, 24, 0.75f, 0, N, kFromAbove}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 3.15f; }, {3.5f, 7.5f}},
        {"33 skill 2: the homing shot's short series", 33, 2, From::Contact, 0,
         {{0, 0.2f, Power::P, 0, 0.2f, 0.5f, 0, N},
          {0.2f, 0.2f, Power::P, 2, 0.2f, 0.5f, 0, N},
          {0.2f, 0.6f, Power::P, 4, 24, 0.75f, 0.2f, N}},
         [](const AnimControllerV3& a) { return a.skill2BuffTime + 0.4f + a.skill2LaunchTime - 0.4f + 0.1f; }},
        {"33 skill 3: teleport, seven blows of the body's power, then the object's series", 33, 3,
         From::Skill3Charge, 0.1f + 0.3f,
         {{0, 0.1f, Power::Pb, 0, 0.5f, 0.4f, 0.1f, N},
          {0.5f, 0.1f, Power::Pb, 1, 0.5f, 0.4f, 0.1f, N},
          {0.15f, 0.1f, Power::Pb, 2, 0.5f, 0.4f, 0.1f, N},
          {0.15f, 0.1f, Power::Pb, 1, 0.5f, 0.4f, 0.1f, N},
          {0.15f, 0.1f, Power::Pb, 2, 0.5f, 0.4f, 0.1f, N},
          {0.15f, 0.1f, Power::Pb, 3, 0.5f, 0.4f, 0.1f, N},
          {0.15f, 0.15f, Power::Pb, 4, 2, 1, 0, N},
          // the object: its own hit is replaced at once by the series' first
          {1.0f, 0.15f, Power::P, 0, 0.2f, 0.5f, 0, N, {1, 0}, 2},
          {0.1f, 0.15f, Power::P, 1, 0.2f, 0.5f, 0, N},
          {0.1f, 0.15f, Power::P, 2, 0.2f, 0.5f, 0, N},
          {0.1f, 0.25f, Power::P, 3, 0.2f, 0.5f, 0, N},
          {0.2f, 1, Power::P, 4, 24, 0.75f, 0, N}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 0.1f + 3.45f; }, {1.5f, 5}},
        {"37 skill 2: teleport after the skill-3 charge, three blows", 37, 2, From::Skill3Charge, 0.1f + 0.1f,
         {{0, 0.25f, Power::Pb, 0, 0.05f, 0.5f, 0.05f, SA},
          {0.6f, 0.25f, Power::Pb, 1, 0.1f, 0.5f, 0.05f, SA},
          {0.7f, 0.35f, Power::Pb, 4, 24, 0.75f, 0.05f, A}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 1.7f; }, {1.5f, 5}},
        {"37 skill 3: teleport, five blows", 37, 3, From::Skill3Charge, 0.1f + 0.1f,
         {{0, 0.15f, Power::Pb, 0, 0.5f, 0.4f, 0.05f, SA},
          {0.3f, 0.25f, Power::Pb, 1, 0.5f, 0.4f, 0.05f, SA},
          {0.3f, 0.25f, Power::Pb, 2, 0.5f, 0.4f, 0.05f, A},
          {0.3f, 0.3f, Power::Pb, 3, 0.5f, 0.4f, 0.05f, SA},
          {0.5f, 0.95f, Power::Pb, 4, 24, 0.75f, 0, SA}},
         [](const AnimControllerV3& a) { return a.skill3BuffTime + 0.1f + 1.8f; }, {1.5f, 5}},
    };
}

class MeleeSkills : public MeleeHeroes, public ::testing::WithParamInterface<Case> {};

TEST_P(MeleeSkills, HitsOnTimeWithItsPowerAndEndsItsCast) {
    const Case& c = GetParam();
    Start(c.hero, c.enemyAt);
    const AnimControllerV3& anim = *Body(p1)->animCtrl;
    float cast = Now();
    Cast(c.skill);
    HitLog log;
    float closed = -1;
    FramesUntil([&] {
        log.Look(*p2, Now());
        if (closed < 0 && !CastOpen(c.skill)) closed = Now();
        return closed >= 0 && log.entries.size() >= c.hits.size();
    }, 60 * 8);
    Frames(90);  // a series outlasting the cast runs out
    log.Look(*p2, Now());

    ASSERT_EQ(log.entries.size(), c.hits.size());
    float prev = c.from == From::Skill2Charge   ? cast + anim.skill2BuffTime + c.offset
                 : c.from == From::Skill3Charge ? cast + anim.skill3BuffTime + c.offset
                                                : log.entries[0].time;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        SCOPED_TRACE("hit " + std::to_string(i + 1));
        const Expected& e = c.hits[i];
        const HitInfo& h = log.entries[i].hit;
        float at = log.entries[i].time;
        EXPECT_GE(at - prev, e.gap - 1e-4f);
        EXPECT_LE(at - prev, e.gap + static_cast<float>((i == 0 ? 3 : 1) + e.slack) * kFrame + 1e-4f);
        prev = at;
        EXPECT_FLOAT_EQ(h.damage, e.k * (e.power == Power::P ? kBoosted : Pb()));
        EXPECT_EQ(h.hitType, e.hitType);
        EXPECT_FLOAT_EQ(h.magnitude, e.magnitude);
        EXPECT_FLOAT_EQ(h.duration, e.duration);
        EXPECT_FLOAT_EQ(h.delay, e.delay);
        EXPECT_EQ(h.attackType, e.attackType);
        EXPECT_NEAR(h.director.x, e.director.x, 1e-4f);
        EXPECT_NEAR(h.director.y, e.director.y, 1e-4f);
    }
    EXPECT_NEAR(closed - cast, c.length(anim), static_cast<float>(c.hits.size() + 3) * kFrame);
    EXPECT_EQ(c.skill == 2 ? p1->endSkill2s : p1->endSkill3s, 1);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_FALSE(p1->inputSkill3);
    EXPECT_FALSE(p2->inputTargetSkill2);
    EXPECT_FALSE(p2->inputTargetSkill3);
    if (c.endPos.x != kNoCheck) {
        EXPECT_NEAR(Body(p1)->transform()->position().x, c.endPos.x, 1e-3f);
        EXPECT_NEAR(Body(p1)->transform()->position().y, c.endPos.y, 1e-3f);
    }
    // Every object and pooled effect goes back.
    Frames(60 * 5);
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    EXPECT_EQ(pool->spawnedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bodies, MeleeSkills, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             std::string n = "Hero" + std::to_string(i.param.hero) + "Skill" +
                                             std::to_string(i.param.skill);
                             return n;
                         });

// ---- the edges that would break a fight

struct WallCase {
    int hero;
    int skill;
    ae::Vec2 me, opponent;
    // The border the move would cross: the left wall (inner face x = -30), the right wall (x = 30)
    // or the floor (top y = 0).
    enum { Left, Right, Floor } border;
};

// Close to a border, with the opponent within reach: the point the move aims at lies beyond the
// border, and the body is kept a margin inside instead.
TEST_F(MeleeHeroes, ARushOrTeleportTowardABorderEndsInsideTheArena) {
    const WallCase cases[] = {
        {25, 3, {-28.9f, 5}, {-28.3f, 5}, WallCase::Left},   // the rush one unit short
        {26, 3, {-28.9f, 5}, {-28.3f, 5}, WallCase::Left},   // set down 1.5 short
        {27, 2, {-28.9f, 5}, {-28.3f, 5}, WallCase::Left},   // the dash 2.5 short
        {37, 3, {-28.9f, 5}, {-28.3f, 5}, WallCase::Left},   // the teleport 1.5 short
        {28, 2, {25, 5}, {28.5f, 5}, WallCase::Right},       // the jump two units past
        {30, 3, {3, 3}, {-3, 3}, WallCase::Floor},           // facing left: 2.5 below the opponent
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.hero) + " skill " + std::to_string(c.skill));
        Start(c.hero, c.opponent, c.me);
        Cast(c.skill);
        ae::Vec2 lo = c.me, hi = c.me;
        FramesUntil([&] {
            ae::Vec2 at = Body(p1)->transform()->position();
            lo = {std::fmin(lo.x, at.x), std::fmin(lo.y, at.y)};
            hi = {std::fmax(hi.x, at.x), std::fmax(hi.y, at.y)};
            return !CastOpen(c.skill);
        }, 60 * 8);
        EXPECT_FALSE(CastOpen(c.skill));
        switch (c.border) {
            case WallCase::Left: EXPECT_GE(lo.x, -30 + MeleeMoves::kWallMargin - 1e-3f); break;
            case WallCase::Right: EXPECT_LE(hi.x, 30 - MeleeMoves::kWallMargin + 1e-3f); break;
            case WallCase::Floor: EXPECT_GE(lo.y, MeleeMoves::kFloorMargin - 1e-3f); break;
        }
    }
}

TEST_F(MeleeHeroes, InArenaHoldsBackOnlyThePartAcrossTheBorder) {
    Start(26);
    struct Placement {
        ae::Vec2 inside, target, want;
    };
    const Placement cases[] = {
        {{0, 5}, {4, 7}, {4, 7}},                                          // open floor: unchanged
        {{-28, 5}, {-33, 6}, {-30 + MeleeMoves::kWallMargin, 6}},          // left wall
        {{28, 5}, {29.5f, 5}, {30 - MeleeMoves::kWallMargin, 5}},          // just short of the right wall
        {{0, 5}, {0, 1}, {0, MeleeMoves::kFloorMargin}},                   // into the ground: standing on it
        {{0, 28}, {1, 32}, {1, 30 - MeleeMoves::kWallMargin}},             // through the ceiling
        {{3, 5}, {3, 5}, {3, 5}},                                          // on the spot
    };
    for (const Placement& c : cases) {
        ae::Vec2 got = MeleeMoves::InArena(c.inside, c.target);
        EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.target.x << ", " << c.target.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.target.x << ", " << c.target.y;
    }
}

TEST_F(MeleeHeroes, ACastHitDuringTheChargeNeitherMovesNorStrikes) {
    for (int hero : {27, 28, 37}) {
        SCOPED_TRACE("hero " + std::to_string(hero));
        Start(hero);
        ae::Vec2 from = Body(p1)->transform()->position();
        Cast(2);
        Frames(30);
        Body(p1)->CancelSkill2();  // what the skill state does when a hit arrives while charging
        HitLog log;
        for (int i = 0; i < 60 * 3; ++i) {
            Frames(1);
            log.Look(*p2, Now());
        }
        EXPECT_TRUE(log.entries.empty());
        EXPECT_EQ(Body(p1)->transform()->position(), from);
        EXPECT_EQ(p1->endSkill2s, 0);
    }
}

// The opponent is moved between two blows of the cinematic: the next blow's flash is on it where
// it is now, while the blow still goes along the aim taken at the teleport.
TEST_F(MeleeHeroes, CinematicBlowsFollowTheOpponentButKeepTheirAim) {
    Start(33);
    HitLog log;
    Cast(3);
    FramesUntil([&] {
        log.Look(*p2, Now());
        return log.entries.size() == 1;
    });
    ASSERT_EQ(log.entries.size(), 1u);
    auto* flash = Body(p1)->extras.Effect("effHitSkill3_Attack");
    ASSERT_NE(flash, nullptr);
    std::uint64_t emitted = flash->emittedTotal();
    Body(p2)->transform()->SetPosition({3, 9});
    FramesUntil([&] {
        log.Look(*p2, Now());
        return log.entries.size() == 2;
    });
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(flash->transform()->position(), (ae::Vec2{3, 9}));
    EXPECT_EQ(log.entries[1].hit.director, (ae::Vec2{1, 0}));
    Frames(2);
    EXPECT_GT(flash->emittedTotal(), emitted);  // played, not pooled
}

// The opponent's body is replaced (a transformation) between two strikes: the strikes go on into
// the opponent's controller, and the effect is no longer moved onto the body that is gone.
TEST_F(MeleeHeroes, StrikesGoOnWhenTheOpponentTransformsMidSeries) {
    Start(26);
    Cast(3);
    const AnimControllerV3& anim = *Body(p1)->animCtrl;
    FramesUntil([&] { return Now() > anim.skill3BuffTime + 0.5f + 0.3f; });
    ae::Vec2 at = Body(p2)->transform()->position();
    ae::DestroyImmediate(Body(p2)->gameObject());
    CoreControllerV3* b = p2->SpawnBody(*HeroAsset::FromJson(enemyJson, "transformed"), at, 0);
    b->gameObject()->tag = "Enemy";
    b->ready = true;
    p2->coreCtrl = b;
    HitLog log;
    FramesUntil([&] {
        log.Look(*p2, Now());
        return !p1->inputSkill3;
    });
    EXPECT_FALSE(p1->inputSkill3);
    EXPECT_EQ(p1->endSkill3s, 1);
    ASSERT_GE(log.entries.size(), 3u);
    EXPECT_EQ(log.entries.back().hit.hitType, 4);
    EXPECT_FLOAT_EQ(log.entries.back().hit.damage, 0.35f * Pb());
}

TEST_F(MeleeHeroes, Hero29sObjectRidesWithTheFighter) {
    Start(29);
    Cast(2);
    FramesUntil([&] { return !Body(p1)->activeSkillList().empty(); });
    ASSERT_FALSE(Body(p1)->activeSkillList().empty());
    SkillV3* s = Body(p1)->activeSkillList().front().get();
    EXPECT_EQ(s->transform()->position(), Body(p1)->transform()->position());
    Body(p1)->transform()->SetPosition({-6, 8});
    EXPECT_EQ(s->transform()->position(), (ae::Vec2{-6, 8}));
    FramesUntil([&] { return p1->inputSkill2State == Skill2State::NONE; });
    EXPECT_TRUE(s->gameObject()->activeSelf());  // the cast is over; the object goes on
}

// Without the battle's sound controller (or the hero's sound bank) the strikes land silently.
TEST_F(MeleeHeroes, StrikesLandWithoutTheSoundControllers) {
    struct SkillOf {
        int hero, skill;
    };
    const SkillOf cases[] = {{26, 3}, {27, 2}, {33, 3}, {37, 2}, {37, 3}};
    for (const SkillOf& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.hero) + " skill " + std::to_string(c.skill));
        Start(c.hero);
        if (sounds) ae::DestroyImmediate(sounds->gameObject());
        sounds = nullptr;
        ae::DestroyImmediate(Body(p1)->soundCtrl.get());
        ASSERT_FALSE(GPSoundCtrl::Instance);
        ASSERT_FALSE(Body(p1)->soundCtrl);
        HitLog log;
        Cast(c.skill);
        FramesUntil([&] {
            log.Look(*p2, Now());
            return !CastOpen(c.skill) && Now() > 1;
        }, 60 * 8);
        EXPECT_FALSE(CastOpen(c.skill));
        EXPECT_GE(log.entries.size(), 3u);
    }
}

}  // namespace
