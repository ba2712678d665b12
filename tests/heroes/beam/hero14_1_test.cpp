// The beam hero: its beam from the cast to the hit, beams that meet nothing or are no beams, the
// clash of two beam heroes decided by taps or by the time limit, and its ultimate's series.
#include <ostream>
#include <string>

#include "battle/fighter/player_states/state_flash.h"
#include "battle/fighter/player_states/state_skill2.h"
#include "battle/fighter/skill2_type2_v3.h"
#include "heroes/hero_arena.h"
#include "heroes/beam/hero14_1_core_v3.h"
#include "heroes/shots/hero14/skill3_v3_hero14.h"

namespace {

using heroes_test::HitLog;
using heroes_test::kFrame;

class Hero14_1 : public heroes_test::HeroArena {
protected:
    void SetUp() override {
        HeroArena::SetUp();
        Build();
    }
    const HeroSoundCtrl& Bank(heroes_test::HeroFighter* f) { return *Body(f)->soundCtrl; }
    static bool Playing(const GPSound& s) { return s.audio && s.audio->isPlaying(); }
    Skill2Type2V3* BeamOf(heroes_test::HeroFighter* f) {
        auto& list = Body(f)->activeSkillList();
        return list.empty() ? nullptr : dynamic_cast<Skill2Type2V3*>(list.back().get());
    }
};

TEST_F(Hero14_1, BeamFiresGrowsTouchesAndHitsWithTheControllersPower) {
    ASSERT_NE(dynamic_cast<Hero14_1_CoreV3*>(Body(p1)), nullptr);
    p1->power = 250;  // boosted: the body's own power stays 100
    float cast = Now();
    p1->LaunchSkill2();
    EXPECT_EQ(p1->inputSkill2State, Skill2State::BUFF);
    EXPECT_TRUE(p2->inputTargetSkill2);
    EXPECT_TRUE(Playing(Bank(p1).skill2Sounds[0]));

    FramesUntil([&] { return p1->inputSkill2State == Skill2State::LAUNCH; });
    EXPECT_NEAR(Now() - cast, 1.0f, kFrame + 1e-4f);
    float launch = Now();
    FramesUntil([&] { return BeamOf(p1) != nullptr; });
    EXPECT_NEAR(Now() - launch, 0.4f, kFrame + 1e-4f);
    ae::Ref<Skill2Type2V3> beam = BeamOf(p1);
    ASSERT_TRUE(beam);
    EXPECT_FALSE(p2->inputTargetSkill2);
    EXPECT_TRUE(beam->playerBeam);
    EXPECT_EQ(beam->director, p1->inputNormalizedVector);
    EXPECT_EQ(beam->targetTag, "Enemy");
    EXPECT_TRUE(Playing(Bank(p1).skill2Sounds[1]));

    // It grows until it touches the opponent: the contact sound, and the beam's own push, which the
    // opponent takes in the same frame (contacts come before the fighters' updates).
    FramesUntil([&] { return beam->touchedTarget(); });
    ASSERT_TRUE(beam->touchedTarget());
    float contact = Now();
    EXPECT_EQ(p2->hitsTaken, 1);
    ASSERT_TRUE(p2->currentHitInfo);
    EXPECT_FLOAT_EQ(p2->currentHitInfo->damage, 0);
    EXPECT_EQ(p2->currentHitInfo->hitType, 1);
    EXPECT_FALSE(Playing(Bank(p1).skill2Sounds[1]));
    EXPECT_TRUE(Playing(Bank(p1).skill2Sounds[2]));
    EXPECT_EQ(p1->endSkill2s, 0);  // the cast is still open
    EXPECT_EQ(p1->inputSkill2State, Skill2State::LAUNCH);

    // Half a second on: the beam is put away, the cast ends, the effect and the hit follow.
    HitLog log;
    float hp = p2->hp();
    FramesUntil([&] { return !beam->gameObject()->activeSelf(); });
    EXPECT_NEAR(Now() - contact, 0.5f, 2 * kFrame + 1e-4f);
    float impact = Now();
    EXPECT_TRUE(shake->isShaking());
    EXPECT_EQ(p1->endSkill2s, 1);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_FALSE(beam->launched);
    EXPECT_EQ(beam->transform()->localScale, (ae::Vec2{0.2f, 0.8f}));
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    FramesUntil([&] { return pool->spawnedCount() == 1; });  // the hit effect
    EXPECT_NEAR(Now() - impact, 0.05f, kFrame + 1e-4f);
    EXPECT_TRUE(Playing(Bank(p1).hitSkill2Sounds[0]));
    FramesUntil([&] {
        log.Look(*p2, Now());
        return !log.entries.empty();
    });
    EXPECT_NEAR(Now() - impact, 0.15f, 2 * kFrame + 1e-4f);
    Frames(1);
    log.Look(*p2, Now());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(p1->endSkill2s, 1);  // the cast ended with the beam put away, and only then
    const HitInfo& hit = log.entries[0].hit;
    EXPECT_FLOAT_EQ(hit.damage, 250 * 1.5f);
    EXPECT_EQ(hit.director, beam->director);
    EXPECT_EQ(hit.hitType, 4);
    EXPECT_FLOAT_EQ(hit.magnitude, 3);    // the template's, not the class default
    EXPECT_FLOAT_EQ(hit.duration, 0.8f);  // likewise
    EXPECT_FLOAT_EQ(hit.delay, 0);
    EXPECT_EQ(hit.attackType, AttackType::Skill);
    Frames(2);
    EXPECT_FLOAT_EQ(hp - p2->hp(), 375);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    // The effect plays its closing sound and goes back 0.8 s after it came.
    FramesUntil([&] { return pool->spawnedCount() == 0; });
    EXPECT_NEAR(Now() - impact, 0.05f + 0.8f, 2 * kFrame + 1e-4f);
    EXPECT_TRUE(Bank(p1).hitSkill2Sounds[1].audio);
}

// The beam is put away (and the cast ended) 0.15 s before its hit: a dash the fighter starts in
// between runs its whole way, untouched by the hit's step.
TEST_F(Hero14_1, ADashStartedBetweenTheBeamsEndAndItsHitRunsItsWholeWay) {
    p1->ChangeState(p1->stateSkill2.get());  // the cast as the fighter's machine makes it
    ASSERT_TRUE(p1->InSkill2State());
    ASSERT_LT(FramesUntil([&] { return p1->endSkill2s == 1; }, 60 * 6), 60 * 6) << "the beam never hit";
    EXPECT_FALSE(p1->InSkill2State());
    HitLog log;
    const float putAway = Now();
    p1->ChangeState(p1->stateFlash.get());
    CoreControllerV3* me = Body(p1);
    const ae::Vec2 from = me->transform()->position();
    FramesUntil([&] {
        log.Look(*p2, Now());
        return p1->endFlashes > 0;
    }, 60);
    EXPECT_GT(Now() - putAway, 0.15f + kFrame) << "the dash ended before the beam's hit was dealt";
    ASSERT_EQ(log.entries.size(), 1u) << "the beam's hit came during the dash";
    EXPECT_EQ(log.entries[0].hit.hitType, HitInfo::kHeavy);
    EXPECT_NEAR(Now() - putAway, me->flashTime, 2 * kFrame + 1e-4f) << "the dash was cut short";
    EXPECT_NEAR((me->transform()->position() - from).Length(), me->flashStep, 0.1f);
    EXPECT_EQ(p1->endSkill2s, 1);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
}

// Likewise a new beam cast begun in between: it stays in its charge.
TEST_F(Hero14_1, ANewCastBegunBetweenTheBeamsEndAndItsHitStaysOpen) {
    p1->ChangeState(p1->stateSkill2.get());
    ASSERT_LT(FramesUntil([&] { return p1->endSkill2s == 1; }, 60 * 6), 60 * 6) << "the beam never hit";
    p1->ResetKi(200, 200);
    p1->ChangeState(p1->stateSkill2.get());
    Frames(static_cast<int>(0.3f / kFrame));  // past the first beam's hit
    EXPECT_TRUE(p1->InSkill2State());
    EXPECT_EQ(p1->inputSkill2State, Skill2State::BUFF);
    EXPECT_EQ(p1->endSkill2s, 1);
}

TEST_F(Hero14_1, ABeamThatMeetsNothingEndsTheCastAtItsLifetime) {
    p1->LaunchSkill2();
    FramesUntil([&] { return BeamOf(p1) != nullptr; });
    ae::Ref<Skill2Type2V3> beam = BeamOf(p1);
    ASSERT_TRUE(beam);
    Body(p2)->transform()->SetPosition({8, 25});  // out of its way
    float spawn = Now();
    FramesUntil([&] { return p1->endSkill2s > 0; }, 60 * 6);
    EXPECT_NEAR(Now() - spawn, 5.f, 2 * kFrame);
    EXPECT_EQ(p1->endSkill2s, 1);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    EXPECT_FALSE(beam->launched);
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
    EXPECT_FLOAT_EQ(p2->hp(), p2->maxHp);
    // The next cast fires the same beam from rest.
    p1->ResetKi(200, 200);
    p1->LaunchSkill2();
    FramesUntil([&] { return BeamOf(p1) != nullptr; });
    EXPECT_EQ(BeamOf(p1), beam.get());
    EXPECT_FLOAT_EQ(beam->length(), 0.2f);
}

TEST_F(Hero14_1, ASkill2TemplateThatIsNoBeamEndsTheCastAtTheSpawn) {
    playerJson["skills"]["skill2Pbs"] = {{"class", "SkillV3"}};
    HeroAsset::ClearCache();
    ae::DestroyImmediate(Body(p1)->gameObject());
    CoreControllerV3* b = p1->SpawnBody(*HeroAsset::FromJson(playerJson, "no beam"), {-8, 5}, 0);
    b->gameObject()->tag = "Player";
    b->ready = true;
    p1->coreCtrl = b;
    Frames(1);
    p1->LaunchSkill2();
    FramesUntil([&] { return p1->endSkill2s > 0; }, 120);
    EXPECT_EQ(p1->endSkill2s, 1);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_FALSE(p2->inputTargetSkill2);
    EXPECT_TRUE(b->activeSkillList().empty());
    EXPECT_EQ(pool->spawnedCount(), 0);
}

// ---- the clash

struct ClashCase {
    const char* name;
    int tapEvery;  // frames between taps of the power button; 0: none
    bool playerWins;
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

class Hero14_1Clash : public Hero14_1, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(Hero14_1Clash, TwoBeamHeroesClashAndTheTapsDecide) {
    const ClashCase& c = GetParam();
    p1->LaunchSkill2();
    p2->LaunchSkill2();
    FramesUntil([&] { return clash->beamCollsion; }, 60 * 4);
    ASSERT_TRUE(clash->beamCollsion);
    ae::Ref<Skill2Type2V3> pBeam = clash->playerBeam, eBeam = clash->enemyBeam;
    ASSERT_TRUE(pBeam && eBeam);
    EXPECT_EQ(pBeam->author.get(), Body(p1));
    EXPECT_EQ(eBeam->author.get(), Body(p2));
    EXPECT_FALSE(eBeam->playerBeam);
    EXPECT_TRUE(button->activeSelf());
    int frames = 0;
    while (clash->beamCollsion && frames < 60 * 16) {
        if (c.tapEvery > 0 && frames % c.tapEvery == 0) clash->AddPlayerPower();
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(clash->beamCollsion);
    EXPECT_LT(frames, 60 * 15);
    heroes_test::HeroFighter* winner = c.playerWins ? p1 : p2;
    heroes_test::HeroFighter* loser = c.playerWins ? p2 : p1;
    ae::Ref<Skill2Type2V3> winnerBeam = c.playerWins ? pBeam : eBeam;
    ae::Ref<Skill2Type2V3> loserBeam = c.playerWins ? eBeam : pBeam;
    // The losing beam vanishes; its hero is knocked down for nothing and its cast is over.
    EXPECT_EQ(loser->skill2Losses, 1);
    EXPECT_EQ(winner->skill2Losses, 0);
    EXPECT_FALSE(loserBeam->gameObject()->activeSelf());
    EXPECT_FALSE(loserBeam->launched);
    EXPECT_EQ(loser->inputSkill2State, Skill2State::NONE);
    EXPECT_TRUE(Body(loser)->activeSkillList().empty());
    EXPECT_FALSE(button->activeSelf());
    // The winner's beam flies on and deals its hit.
    float hp = loser->hp();
    FramesUntil([&] { return winner->endSkill2s == 2; }, 60 * 4);
    Frames(2);
    EXPECT_FLOAT_EQ(hp - loser->hp(), 100 * 1.5f);
    EXPECT_FALSE(winnerBeam->gameObject()->activeSelf());
    EXPECT_EQ(winner->inputSkill2State, Skill2State::NONE);
    EXPECT_FLOAT_EQ(winner->hp(), winner->maxHp);
}

INSTANTIATE_TEST_SUITE_P(Taps, Hero14_1Clash,
                         ::testing::Values(ClashCase{"SixTapsASecondWin", 10, true},
                                           ClashCase{"NoTapsLose", 0, false}),
                         [](const ::testing::TestParamInfo<ClashCase>& i) { return std::string(i.param.name); });

TEST_F(Hero14_1, AClashUndecidedAtTheTimeLimitExplodesAndEndsBothCasts) {
    p1->LaunchSkill2();
    p2->LaunchSkill2();
    FramesUntil([&] { return clash->beamCollsion; }, 60 * 4);
    ASSERT_TRUE(clash->beamCollsion);
    ae::Ref<Skill2Type2V3> pBeam = clash->playerBeam, eBeam = clash->enemyBeam;
    // Taps matching the computer's gain keep the fronts near the middle.
    int frames = 0;
    while (clash->beamCollsion && frames < 60 * 16) {
        if (frames % 32 == 0) clash->AddPlayerPower();
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(clash->beamCollsion);
    EXPECT_NEAR(frames * kFrame, 15 - 0.1f, 2 * kFrame);
    EXPECT_EQ(pool->spawnedCount(), 1);  // one explosion, by the player's beam's author
    EXPECT_TRUE(Playing(Bank(p1).hitSkill2Sounds[0]));
    EXPECT_FALSE(Bank(p2).hitSkill2Sounds[0].audio);
    for (auto* f : {p1, p2}) {
        EXPECT_EQ(f->endSkill2s, 1);
        EXPECT_EQ(f->skill2Losses, 0);
        EXPECT_EQ(f->inputSkill2State, Skill2State::NONE);
        EXPECT_TRUE(Body(f)->activeSkillList().empty());
    }
    EXPECT_FALSE(pBeam->gameObject()->activeSelf());
    EXPECT_FALSE(eBeam->gameObject()->activeSelf());
    // The explosion plays out over 0.8 s with its closing sound; nobody is hurt.
    Frames(50);
    EXPECT_TRUE(Bank(p1).hitSkill2Sounds[1].audio);
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_FLOAT_EQ(p1->hp(), p1->maxHp);
    EXPECT_FLOAT_EQ(p2->hp(), p2->maxHp);
}

// ---- the ultimate

TEST_F(Hero14_1, UltimateHoldsTheThreatToTheEndAndHitsTwiceThenTheFinisher) {
    p1->power = 200;
    p2->takeHits = false;
    float cast = Now();
    p1->LaunchSkill3();
    EXPECT_TRUE(p1->inputSkill3);
    EXPECT_TRUE(p2->inputTargetSkill3);
    EXPECT_FALSE(p2->allowMove);
    EXPECT_TRUE(Playing(Bank(p1).skill2Sounds[0]));  // its opening is the skill-2 charge
    EXPECT_FALSE(Bank(p1).skill3Sounds[0].audio);

    FramesUntil([&] { return p2->allowMove; });
    EXPECT_NEAR(Now() - cast, 1.3f, kFrame + 1e-4f);
    EXPECT_TRUE(p2->inputTargetSkill3);  // held while the close-up is over
    FramesUntil([&] { return !Body(p1)->activeSkillList().empty(); });
    auto* shot = dynamic_cast<Skill3V3_Hero14*>(Body(p1)->activeSkillList()[0].get());
    ASSERT_NE(shot, nullptr);
    float spawn = Now();
    ae::Vec2 aim = (Body(p2)->transform()->position() - shot->transform()->position()).Normalized();
    EXPECT_NEAR(shot->director.x, aim.x, 1e-5f);
    EXPECT_NEAR(shot->director.y, aim.y, 1e-5f);

    // The cast ends 0.3 s after the spawn (launch time 0.6 less 0.3, no tail), before the contact.
    FramesUntil([&] { return p1->endSkill3s > 0; });
    EXPECT_NEAR(Now() - spawn, 0.3f, kFrame + 1e-4f);
    EXPECT_FALSE(p1->inputSkill3);
    EXPECT_FALSE(p2->inputTargetSkill3);
    EXPECT_FALSE(shot->collided());

    HitLog log;
    float returnedAt = -1, lastEffectBackAt = -1;
    for (int i = 0; i < 120; ++i) {
        log.Look(*p2, Now());
        if (returnedAt < 0 && !shot->gameObject()->activeSelf()) returnedAt = Now();
        if (returnedAt > 0 && lastEffectBackAt < 0 && pool->spawnedCount() == 0) lastEffectBackAt = Now();
        Frames(1);
    }
    ASSERT_EQ(log.entries.size(), 3u);
    const auto& e = log.entries;
    float contact = e[0].time;
    EXPECT_TRUE(Bank(p1).hitSkill3Sounds[0].audio);
    EXPECT_NEAR(e[1].time - contact, 0.1f, kFrame + 1e-4f);
    EXPECT_NEAR(returnedAt - contact, 0.2f, 2 * kFrame + 1e-4f);
    EXPECT_NEAR(e[2].time - returnedAt, 0.2f, kFrame + 1e-4f);
    EXPECT_NEAR(lastEffectBackAt - e[2].time, 0.5f, 2 * kFrame + 1e-4f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(e[i].hit.damage, 0.35f * 200);
        EXPECT_EQ(e[i].hit.hitType, i);
    }
    EXPECT_FLOAT_EQ(e[2].hit.damage, 200);
    EXPECT_EQ(e[2].hit.hitType, 4);
    EXPECT_FLOAT_EQ(e[2].hit.magnitude, 24);
    EXPECT_FLOAT_EQ(e[2].hit.duration, 0.75f);
    EXPECT_FLOAT_EQ(e[2].hit.delay, 0.2f);
    EXPECT_TRUE(Body(p1)->activeSkillList().empty());
}

TEST_F(Hero14_1, UltimateShotWhoseAuthorIsGoneDestroysItselfAtContact) {
    p1->LaunchSkill3();
    FramesUntil([&] { return !Body(p1)->activeSkillList().empty(); });
    ae::Ref<SkillV3> shot = Body(p1)->activeSkillList()[0];
    ASSERT_TRUE(shot);
    ae::DestroyImmediate(Body(p1)->gameObject());
    p1->coreCtrl.reset();
    FramesUntil([&] { return !shot; }, 60);
    EXPECT_FALSE(shot);
    EXPECT_FALSE(p2->inputHit->pending());
}

}  // namespace
