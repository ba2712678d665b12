// The hero bodies' shared building blocks: the skill entry, the standard skill-2 and skill-3
// routines, the two named series, and the immediate completion.
#include <vector>

#include "battle/fighter/class_registry.h"
#include "battle/fighter/skill_v3.h"
#include "engine/fx/particles.h"
#include "engine/core/time.h"
#include "heroes/hero_arena.h"
#include "heroes/frame/hero_skill_frame.h"

namespace {

using heroes_test::HitLog;
using heroes_test::kFrame;
using Frame = HeroSkillFrame;

// A body put together from the frame's blocks, with what it did recorded.
class FrameTestBody : public CoreControllerV3 {
public:
    // Both leads are read when LaunchSkill2Coroutine builds the routine, so a test has to set them
    // before it launches. The first is the wait from the launch state to the spawn. The second is
    // taken off the animation's launch time to give the wait from the spawn to the end.
    float launchLead = 0.35f, endLead = 0.2f;
    Frame::Skill3Shape shape;
    // Picks the completion used by CompleteSkill: true puts the object away within the call, false
    // goes through the base class, which waits for the object's own delay.
    bool immediate = true;
    // These counters run on for the life of the body. A test that casts more than once has to
    // compare against a value saved before the cast, and AnObject() raises spawns3 as well.
    int spawns2 = 0, spawns3 = 0;
    float spawn2At = -1, spawn3At = -1;
    // A plain pointer to a pooled object. Once that object is completed, the pool may hand the
    // same address out for the next cast, so an equal pointer does not mean the same cast.
    SkillV3* lastSpawn = nullptr;

    // Skill 2 and skill 3 are launched through the same two trackers. That is what lets a later
    // launch replace the routine of an earlier one.
    void LaunchSkill2() override { Frame::LaunchSkill2(*this, actionTracker, animTracker); }
    ae::Routine LaunchSkill2Coroutine() override { return Frame::StandardSkill2(*this, launchLead, endLead); }
    void StartSkill2() override {
        ++spawns2;
        spawn2At = ae::Time::time();
        lastSpawn = SpawnSkill(skill2Pbs, animCtrl->skill2Trans.get());
    }
    void LaunchSkill3() override { Frame::LaunchSkill3(*this, actionTracker, animTracker); }
    ae::Routine LaunchSkill3Coroutine() override { return Frame::StandardSkill3(*this, shape); }
    // Reached in two ways: from the standard skill-3 routine at its spawn step, and directly from
    // AnObject(), which needs an object without a cast.
    void StartSkill3() override {
        ++spawns3;
        spawn3At = ae::Time::time();
        lastSpawn = SpawnSkill(skill3Pbs, animCtrl->skill3Trans.get());
    }
    void CompleteSkill(SkillV3* s) override {
        if (immediate)
            Frame::CompleteNow(activeSkills, s);
        else
            CoreControllerV3::CompleteSkill(s);
    }
    bool actionRunning() const { return actionTracker.running(); }
    // Handed out by reference so that a test can call the frame's entry itself with another Flag,
    // while still driving the trackers this body uses.
    ae::RoutineHandle& actionTrackerRef() { return actionTracker; }
    ae::RoutineHandle& animTrackerRef() { return animTracker; }
    bool animRunning() const { return animTracker.running(); }
};

// The body name written here has to match the name SetUp registers, because Build() creates both
// fighters from this data.
ae::Json FrameHeroJson() {
    ae::Json j = heroes_test::BeamHeroJson(5);
    j["body"] = "FrameTestBody";
    j["stats"]["skill2Type"] = 1;
    // Plain skill objects: they neither move nor end by themselves.
    j["skills"]["skill2Pbs"] = {{"class", "SkillV3"}, {"delay", 0.2}};
    // This one has no delay entry, unlike skill 2's 0.2 s, so tests of timed completion spawn
    // skill 2's object.
    j["skills"]["skill3Pbs"] = {{"class", "SkillV3"}};
    // Two sounds are needed: the four-hit series opens with index 0 and closes with index 1, and
    // the tests tell the two moments apart by which entry has audio.
    j["sounds"]["hitSkill3Sounds"] = {"explosion", "hit_skill"};
    return j;
}

class SkillFrame : public heroes_test::HeroArena {
protected:
    // The base set-up comes first, and the class is registered before Build(), which looks up the
    // body by name. Both fighters get the recording body, though the tests cast from p1.
    void SetUp() override {
        HeroArena::SetUp();
        ClassRegistry::Body<FrameTestBody>("FrameTestBody");
        playerJson = FrameHeroJson();
        enemyJson = FrameHeroJson();
        playerPos = {-3, 5};
        enemyPos = {3, 8};
        Build();
        p2->takeHits = false;  // the slot is looked at, not taken
    }
    // Looks the body up afresh on each call, so it follows whatever body p1 has now. It must not
    // be dereferenced after a test has destroyed that body.
    FrameTestBody* Me() { return dynamic_cast<FrameTestBody*>(Body(p1)); }
    AnimControllerV3* MyAnim() { return Me()->animCtrl.get(); }
    // Spawns through the body rather than straight from the pool, so the object also enters the
    // active skill list and counts as one in pool->spawnedCount().
    SkillV3* AnObject() {
        Me()->StartSkill3();
        return Me()->lastSpawn;
    }
};

// A wait of w seconds that began at `from` ended in the first frame at or after from + w (each of
// `waits` chained waits may run into one more frame).
void ExpectWait(float from, float at, float w, int waits = 1) {
    // Callers pass -1 for an event that was not seen. The elapsed time is then negative and fails
    // the lower bound, so a missing event needs no check of its own.
    float elapsed = at - from;
    // A wait of zero or less still costs one frame. For example, a launch time of 0.05 with a lead
    // of 0.1 asks for -0.05 s, and the step after it is expected one frame later.
    float want = w > 0 ? w : kFrame;
    EXPECT_GE(elapsed, want - 1e-4f) << "waited " << elapsed << " for " << w;
    // The upper bound allows one frame of overrun for each chained wait: 0.5 s in two waits may
    // end up to two frames late. The 1e-4 absorbs float rounding in the summed frame times.
    EXPECT_LT(elapsed, want + static_cast<float>(waits) * kFrame + 1e-4f) << "waited " << elapsed << " for " << w;
}

// ---- the skill entry

TEST_F(SkillFrame, EntryStartsTheChargeAndTheSkillRoutineAndSetsTheFlag) {
    // No frame is run before the checks below, so they hold only if the launch runs the routine's
    // first step inside this call.
    Me()->LaunchSkill2();
    EXPECT_TRUE(p2->inputTargetSkill2);  // the routine's first step ran
    EXPECT_EQ(p1->inputSkill2State, Skill2State::BUFF);
    EXPECT_TRUE(Me()->actionRunning());
    EXPECT_TRUE(Me()->animRunning());
    // Skill 3 replaces the charging skill 2: that routine never spawns.
    Me()->LaunchSkill3();
    EXPECT_TRUE(p1->inputSkill3);
    Frames(60 * 4);
    EXPECT_EQ(Me()->spawns2, 0);
    EXPECT_EQ(Me()->spawns3, 1);
    // The replaced routine is dropped before its last step, so skill 2's end is not reported
    // either; one end in total, skill 3's, reaches the controller.
    EXPECT_EQ(p1->endSkill2s, 0);
    EXPECT_EQ(p1->endSkill3s, 1);
}

// ---- the standard skill-2 routine

struct Skill2Case {
    float launchLead, endLead, launchTime;
};

// The cases share one body, so counts are checked as differences. The expected waits from spawn to
// end are 0.5 - 0.2 = 0.3 s, 0.5 - 0.1 = 0.4 s, and one frame for 0.05 - 0.1.
TEST_F(SkillFrame, StandardSkill2ChargesLaunchesSpawnsAndEnds) {
    const Skill2Case cases[] = {
        {0.35f, 0.2f, 0.5f},
        {0.3f, 0.1f, 0.5f},
        {0.3f, 0.1f, 0.05f},  // a launch time below the lead: the end comes in the next frame
    };
    for (const Skill2Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.launchLead << " E " << c.endLead << " launch " << c.launchTime);
        Me()->launchLead = c.launchLead;
        Me()->endLead = c.endLead;
        MyAnim()->skill2LaunchTime = c.launchTime;
        int ends = p1->endSkill2s;
        int spawns = Me()->spawns2;
        float cast = Now();
        Me()->LaunchSkill2();
        // -1 marks a moment not seen yet. Each is filled in once, at the first frame that shows
        // the change, and the loop stops at the end of the cast or after its frame limit.
        float launchAt = -1, threatOffAt = -1, endAt = -1;
        for (int i = 0; i < 60 * 3 && endAt < 0; ++i) {
            Frames(1);
            if (launchAt < 0 && p1->inputSkill2State == Skill2State::LAUNCH) launchAt = Now();
            if (threatOffAt < 0 && !p2->inputTargetSkill2) threatOffAt = Now();
            if (p1->endSkill2s > ends) endAt = Now();
        }
        // Each wait is measured from the moment the previous one was seen to end, not from the
        // cast, so the frame overruns of earlier waits do not add up in the later checks.
        ExpectWait(cast, launchAt, 1.0f);
        ExpectWait(launchAt, Me()->spawn2At, c.launchLead);
        // The opponent's warning flag drops in the very frame of the spawn, so the two times must
        // be equal, with no frame of tolerance.
        EXPECT_FLOAT_EQ(threatOffAt, Me()->spawn2At);
        ExpectWait(Me()->spawn2At, endAt, c.launchTime - c.endLead);
        EXPECT_EQ(Me()->spawns2, spawns + 1);
        EXPECT_EQ(p1->endSkill2s, ends + 1);
        EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    }
}

// The cancel has to land inside the 1 s charge. The 60 * 3 frames after it are as many as a full
// cast is given above, so a routine that had survived would show up as a spawn or an end.
TEST_F(SkillFrame, AHitDuringTheChargeCancelsTheCastBeforeLaunch) {
    Me()->LaunchSkill2();
    Frames(30);
    Me()->CancelSkill2();  // what the skill state does when a hit arrives while charging
    Frames(60 * 3);
    EXPECT_EQ(Me()->spawns2, 0);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::BUFF);  // nothing further written
    // A full cast clears this flag at the spawn. The cancelled routine does not get that far, so
    // the flag keeps the value its first step wrote.
    EXPECT_TRUE(p2->inputTargetSkill2);
    EXPECT_EQ(p1->endSkill2s, 0);
}

// ---- the standard skill-3 routine

struct Skill3Case {
    const char* name;
    Frame::Skill3Shape shape;
    float launchTime;
};

TEST_F(SkillFrame, StandardSkill3HidesTheOpponentUnderTheCloseUpThenSpawnsAndEnds) {
    // With no tail, the cast ends right after the wait of launch time less end lead, here 0.6 -
    // 0.3 = 0.3 s after the spawn.
    Frame::Skill3Shape beamForm{.afterCloseUp = 0.3f,
                                .endLead = 0.3f,
                                .tail = std::nullopt,
                                .openWithSkill2Sound = true,
                                .holdThreatToEnd = true};
    const Skill3Case cases[] = {
        {"standard", {}, 0.6f},
        {"standard, launch time below the lead", {}, 0.2f},
        {"threat held, no tail, skill-2 opening", beamForm, 0.6f},
    };
    auto& sm = ae::SoundManager::Current();
    for (const Skill3Case& c : cases) {
        SCOPED_TRACE(c.name);
        Me()->shape = c.shape;
        MyAnim()->skill3LaunchTime = c.launchTime;
        sm.StopAllSounds();
        // The sound entries outlive a case. Without these resets, audio left by the previous case
        // could satisfy the opening check or break the check that the other sound stayed silent.
        Me()->soundCtrl->skill2Sounds[0].audio.reset();
        Me()->soundCtrl->skill3Sounds[0].audio.reset();
        int ends = p1->endSkill3s;
        float cast = Now();
        Me()->LaunchSkill3();
        EXPECT_TRUE(p1->inputSkill3);
        EXPECT_TRUE(p2->inputTargetSkill3);
        EXPECT_FALSE(p2->allowMove);  // hidden and held still
        auto& opening = c.shape.openWithSkill2Sound ? Me()->soundCtrl->skill2Sounds[0] : Me()->soundCtrl->skill3Sounds[0];
        auto& other = c.shape.openWithSkill2Sound ? Me()->soundCtrl->skill3Sounds[0] : Me()->soundCtrl->skill2Sounds[0];
        EXPECT_TRUE(opening.audio && opening.audio->isPlaying());
        EXPECT_FALSE(other.audio);
        float shownAt = -1, threatOffAt = -1, endAt = -1;
        // Starts as true so that a cast that never reaches its end fails the check below instead
        // of passing by default.
        bool flagAtEnd = true;
        for (int i = 0; i < 60 * 4 && endAt < 0; ++i) {
            Frames(1);
            // The opponent's freedom to move serves as the sign that the close-up is over, because
            // hiding and holding still are lifted together.
            if (shownAt < 0 && p2->allowMove) shownAt = Now();
            if (threatOffAt < 0 && !p2->inputTargetSkill3) threatOffAt = Now();
            if (p1->endSkill3s > ends) {
                endAt = Now();
                // Read in the same frame in which the end is counted, which pins the order: the
                // caster's flag is already cleared by the time that frame is over.
                flagAtEnd = p1->inputSkill3;
            }
        }
        ExpectWait(cast, shownAt, 1.2f + c.shape.closeUpExtra);
        ExpectWait(shownAt, Me()->spawn3At, c.shape.afterCloseUp);
        // With a tail, the end lies two waits after the spawn. Taking the tail off leaves the
        // first wait to compare, but both waits may overrun, hence two frames of tolerance instead
        // of one.
        ExpectWait(Me()->spawn3At, endAt - (c.shape.tail ? *c.shape.tail : 0.f), c.launchTime - c.shape.endLead,
                   c.shape.tail ? 2 : 1);
        // By default the warning goes off when the opponent is shown again; the beam form keeps it
        // on until the cast ends. Both are exact frame matches.
        EXPECT_FLOAT_EQ(threatOffAt, c.shape.holdThreatToEnd ? endAt : shownAt);
        EXPECT_FALSE(flagAtEnd);
        EXPECT_EQ(p1->endSkill3s, ends + 1);
    }
}

// ---- the series

struct TwoHitCase {
    const char* name;
    Frame::TwoHit values;
};

// Expected times from the start, for the standard case: light hits at 0 and 0.1 s, the object away
// at 0.1 s, the finisher at 0.3 s. With the extra 0.1 s wait, the object goes at 0.2 s and the
// finisher comes at 0.4 s.
TEST_F(SkillFrame, TwoHitSeriesLightHitsThenTheObjectThenTheFinisher) {
    const TwoHitCase cases[] = {
        {"standard", {0.15f, 0.7f, 23, 0.2f}},
        {"with a wait before the completion", {0.35f, 1.f, 24, 0.2f, 0.1f}},
    };
    p1->power = 250;  // the controller's power, not the body's 100
    for (const TwoHitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(60);
        SkillV3* obj = AnObject();
        ASSERT_NE(obj, nullptr);
        // Taken before the series starts, as the direction both light hits are expected to carry.
        ae::Vec2 v = p1->inputNormalizedVector;
        float t0 = Now();
        Me()->StartCoroutine(Frame::TwoHitSeries(*Me(), obj, Frame::Kind::Skill3, c.values));
        // Effect A and the object are out; the first light hit is in the slot.
        EXPECT_EQ(pool->spawnedCount(), 2);
        // The log is looked at before each frame is run, because the first hit is written by
        // StartCoroutine itself at t0. Since p2 takes no hits, that hit stays in the slot to be
        // read.
        HitLog log;
        float objectGoneAt = -1, allBackAt = -1;
        for (int i = 0; i < 70; ++i) {
            log.Look(*p2, Now());
            if (objectGoneAt < 0 && !obj->gameObject()->activeSelf()) objectGoneAt = Now();
            if (allBackAt < 0 && pool->spawnedCount() == 0) allBackAt = Now();
            Frames(1);
        }
        ASSERT_EQ(log.entries.size(), 3u);
        const auto& e = log.entries;
        EXPECT_FLOAT_EQ(e[0].time, t0);
        ExpectWait(e[0].time, e[1].time, 0.1f);
        if (c.values.waitBeforeComplete > 0)
            ExpectWait(e[1].time, objectGoneAt, c.values.waitBeforeComplete);
        else
            EXPECT_FLOAT_EQ(objectGoneAt, e[1].time);  // with the second light hit
        ExpectWait(objectGoneAt, e[2].time, 0.2f);
        for (int i = 0; i < 2; ++i) {
            // For the standard case this is 0.15 * 250 = 37.5, and 87.5 for the other. Had the
            // body's own power of 100 been used, it would be 15 and 35.
            EXPECT_FLOAT_EQ(e[i].hit.damage, c.values.k * 250);
            EXPECT_EQ(e[i].hit.hitType, i);
            EXPECT_FLOAT_EQ(e[i].hit.magnitude, 0.2f);
            EXPECT_FLOAT_EQ(e[i].hit.duration, 0.5f);
            EXPECT_FLOAT_EQ(e[i].hit.delay, 0);
            EXPECT_EQ(e[i].hit.director, v);
            EXPECT_EQ(e[i].hit.attackType, AttackType::Normal);
        }
        // The finisher scales the same power by its own factor: 0.7 * 250 = 175 in the standard
        // case, 250 in the other. Unlike the light hits, it carries the case's delay.
        EXPECT_FLOAT_EQ(e[2].hit.damage, c.values.K * 250);
        EXPECT_EQ(e[2].hit.hitType, 4);
        EXPECT_FLOAT_EQ(e[2].hit.magnitude, c.values.m);
        EXPECT_FLOAT_EQ(e[2].hit.duration, 0.75f);
        EXPECT_FLOAT_EQ(e[2].hit.delay, c.values.delay);
        // Effect B is out from the finisher for 0.5 s; then nothing is.
        ExpectWait(e[2].time, allBackAt, 0.5f, 2);
        EXPECT_EQ(pool->spawnedCount(), 0);
    }
}

// The series is given no skill object, so it has none to complete. The count of two is its effect
// plus the object from AnObject(), and a fall to one means that the effect went back.
TEST_F(SkillFrame, FourHitSeriesFourLightHitsAndAFinisherLeavingTheObject) {
    SkillV3* obj = AnObject();
    ASSERT_NE(obj, nullptr);
    auto& sm = ae::SoundManager::Current();
    auto& bank = *Me()->soundCtrl;
    p1->power = 200;
    float t0 = Now();
    Me()->StartCoroutine(Frame::FourHitSeries(*Me(), Frame::Kind::Skill2, {0.1f, 0.6f, 24, 0.5f}, Frame::Kind::Skill3));
    EXPECT_TRUE(bank.hitSkill3Sounds[0].audio);  // the other skill's opening sound
    EXPECT_FALSE(bank.hitSkill2Sounds[0].audio);
    EXPECT_EQ(pool->spawnedCount(), 2);
    HitLog log;
    float closingAt = -1, effectBackAt = -1;
    for (int i = 0; i < 120; ++i) {
        log.Look(*p2, Now());
        // Raised after the first hit is logged, so the damages tell when power is read: 0.1 * 200
        // = 20 for the first hit, 0.1 * 300 = 30 for the second, 0.6 * 300 = 180 for the finisher.
        if (log.entries.size() == 1) p1->power = 300;  // each hit reads the power it has then
        if (closingAt < 0 && bank.hitSkill3Sounds[1].audio) closingAt = Now();
        if (effectBackAt < 0 && pool->spawnedCount() == 1) effectBackAt = Now();
        Frames(1);
    }
    ASSERT_EQ(log.entries.size(), 5u);
    const auto& e = log.entries;
    EXPECT_FLOAT_EQ(e[0].time, t0);
    // The hits fall at about 0, 0.1, 0.2, 0.4 and 0.7 s. The closing sound follows at 0.8 s and
    // the effect goes back at 1.3 s, which the loop above has to outlast.
    const float gaps[] = {0.1f, 0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 4; ++i) {
        ExpectWait(e[i].time, e[i + 1].time, gaps[i]);
        EXPECT_EQ(e[i].hit.hitType, i);
        EXPECT_FLOAT_EQ(e[i].hit.magnitude, 0.2f);
    }
    EXPECT_FLOAT_EQ(e[0].hit.damage, 0.1f * 200);
    EXPECT_FLOAT_EQ(e[1].hit.damage, 0.1f * 300);
    EXPECT_FLOAT_EQ(e[4].hit.damage, 0.6f * 300);
    EXPECT_EQ(e[4].hit.hitType, 4);
    EXPECT_FLOAT_EQ(e[4].hit.magnitude, 24);
    EXPECT_FLOAT_EQ(e[4].hit.delay, 0);
    ExpectWait(e[4].time, closingAt, 0.1f);
    ExpectWait(closingAt, effectBackAt, 0.5f);
    EXPECT_TRUE(obj->gameObject()->activeSelf());  // left to its own lifetime
    sm.StopAllSounds();
}

// The series is started straight on the body and not through the action tracker. The hit on the
// caster is really taken, as hitsTaken shows, and the three hits on the opponent still arrive.
TEST_F(SkillFrame, ASeriesGoesOnHittingAfterTheCasterIsHit) {
    SkillV3* obj = AnObject();
    Me()->StartCoroutine(Frame::TwoHitSeries(*Me(), obj, Frame::Kind::Skill2, {0.15f, 0.7f, 23, 0.2f}));
    p1->inputHit = NewHit(10, {1, 0}, 1, 1, 0.5f, 0, AttackType::Normal);
    HitLog log;
    for (int i = 0; i < 40; ++i) {
        log.Look(*p2, Now());
        Frames(1);
    }
    EXPECT_EQ(p1->hitsTaken, 1);
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[2].hit.hitType, 4);
}

// The series would complete its object with the second light hit, 0.1 s in. By then the same
// address belongs to a new cast, so comparing pointers is not enough to decide whether the object
// is still the series' own.
TEST_F(SkillFrame, ASeriesDoesNotCompleteAnObjectHandedOutAgain) {
    SkillV3* obj = AnObject();
    Me()->StartCoroutine(Frame::TwoHitSeries(*Me(), obj, Frame::Kind::Skill2, {0.15f, 0.7f, 23, 0.2f}));
    Me()->CompleteSkill(obj);  // put away early ...
    SkillV3* again = AnObject();  // ... and reused by the next cast
    // The test depends on this reuse: with a different object from the pool, the checks below
    // would pass without proving anything.
    ASSERT_EQ(again, obj);
    Frames(20);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    ASSERT_EQ(Me()->activeSkillList().size(), 1u);
}

// A transformation replaces the body mid-series: the effect the series holds then goes back.
struct ReplacedCase {
    const char* name;
    bool fourHit;
    // Has to fall while the series holds exactly one effect, since the test asserts a pool count
    // of one just before it destroys the body.
    int framesBefore;  // frames of the series before the body goes
};

class SeriesBodyReplaced : public SkillFrame, public testing::WithParamInterface<ReplacedCase> {};

// No skill object is spawned, and the two-hit series is given null for its object, so the pool
// count is the series' effect alone.
TEST_P(SeriesBodyReplaced, TheEffectTheSeriesHoldsGoesBack) {
    const ReplacedCase& c = GetParam();
    if (c.fourHit)
        Me()->StartCoroutine(Frame::FourHitSeries(*Me(), Frame::Kind::Skill2, {0.1f, 0.6f, 24, 0.5f}));
    else
        Me()->StartCoroutine(Frame::TwoHitSeries(*Me(), nullptr, Frame::Kind::Skill2, {0.15f, 0.7f, 23, 0.2f}));
    Frames(c.framesBefore);
    ASSERT_EQ(pool->spawnedCount(), 1);  // the series' effect, still held
    // Destroys the body itself rather than running a transformation. The routine is cut off in the
    // middle of a wait and its later steps cannot return the effect.
    ae::DestroyImmediate(Me()->gameObject());
    Frames(1);
    EXPECT_EQ(pool->spawnedCount(), 0);
}

// The two-hit series is cut twice because it holds two effects in turn: once during the light
// hits, once after the finisher has brought the second effect.
INSTANTIATE_TEST_SUITE_P(Series, SeriesBodyReplaced,
                         testing::Values(ReplacedCase{"TwoHitFirstEffect", false, 3},
                                         ReplacedCase{"TwoHitFinishersEffect", false, 24},
                                         ReplacedCase{"FourHit", true, 20}),
                         [](const testing::TestParamInfo<ReplacedCase>& i) { return std::string(i.param.name); });

// ---- completion

TEST_F(SkillFrame, ImmediateCompletionInTheSameFrameTimedAfterTheObjectsDelay) {
    SkillV3* a = AnObject();
    ASSERT_EQ(Me()->activeSkillList().size(), 1u);
    Me()->CompleteSkill(a);
    // No frame has been run since the completion, so the object must be inactive, off the list and
    // back in the pool within the call.
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(Me()->activeSkillList().empty());
    EXPECT_EQ(pool->spawnedCount(), 0);

    Me()->immediate = false;
    Me()->StartSkill2();  // delay 0.2 s
    SkillV3* b = Me()->lastSpawn;
    Me()->CompleteSkill(b);
    // Counts the frames until the object goes inactive: 0.2 s give or take one frame. An immediate
    // completion would give zero frames and fail.
    int frames = FramesUntil([&] { return !b->gameObject()->activeSelf(); }, 60);
    EXPECT_NEAR(frames * kFrame, 0.2f, kFrame + 1e-4f);
    EXPECT_TRUE(Me()->activeSkillList().empty());
}

// The object is created directly, so the pool has no record of it. CompleteNow still has to
// deactivate it and take its entry off the list it was given.
TEST_F(SkillFrame, ImmediateCompletionPutsAwayAnObjectThatIsNotThePools) {
    auto* go = ae::GameObject::Create("loose");
    auto* s = go->AddComponent<SkillV3>();
    std::vector<ae::Ref<SkillV3>> list{ae::Ref<SkillV3>(s)};
    Frame::CompleteNow(list, s);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(go->activeSelf());
    Frame::CompleteNow(list, nullptr);  // nothing to do
}

}  // namespace

// ---- the entry's shorter shape and the four-hit series' variations

TEST_F(SkillFrame, EntryThatLeavesTheFlagStartsBothRoutinesOnly) {
    // Shows who writes what: the caster's own state stays NONE because the entry was told to leave
    // it, while the opponent's flag is set by the routine.
    Frame::LaunchSkill2(*Me(), Me()->actionTrackerRef(), Me()->animTrackerRef(), Frame::Flag::Leave);
    EXPECT_EQ(p1->inputSkill2State, Skill2State::NONE);
    EXPECT_TRUE(p2->inputTargetSkill2);  // the skill routine took its first step
    EXPECT_TRUE(Me()->actionRunning());
    EXPECT_TRUE(Me()->animRunning());
    // Launched through the same trackers, so it replaces the running skill 2 here too, as the zero
    // spawns2 below confirms.
    Frame::LaunchSkill3(*Me(), Me()->actionTrackerRef(), Me()->animTrackerRef(), Frame::Flag::Leave);
    EXPECT_FALSE(p1->inputSkill3);
    EXPECT_TRUE(p2->inputTargetSkill3);
    Frames(60 * 4);
    EXPECT_EQ(Me()->spawns2, 0);
    EXPECT_EQ(Me()->spawns3, 1);
    EXPECT_EQ(p1->endSkill3s, 1);
}

TEST_F(SkillFrame, FourHitSeriesWithItsOwnSoundsEffectAndAShakeFirst) {
    auto& sm = ae::SoundManager::Current();
    auto& bank = *Me()->soundCtrl;
    // The defaults would use skill 3's sounds, closing with index 1. The values below ask for
    // index 0 of skill 2 as the closing sound, so the checks at the end can tell an override from
    // the default.
    bank.hitSkill2Sounds = {GPSound{"hit_skill"}, GPSound{"explosion"}};
    CoreControllerV3::Template finalEffect = std::make_shared<const ae::Prefab>([](ae::GameObject& go) {
        go.name = "final";
        go.AddComponent<ae::ParticleSystem>();
    });
    Frame::FourHit values{0.1f, 0.6f, 24, 0.5f};
    values.open = Frame::Sound{Frame::Kind::Skill3, 0};
    values.close = Frame::Sound{Frame::Kind::Skill2, 0};
    // The values hold the address of the template and not a share in it, so finalEffect has to
    // stay alive while the series may still read it.
    values.effect = &finalEffect;
    values.shakeFirst = true;
    Me()->StartCoroutine(Frame::FourHitSeries(*Me(), Frame::Kind::Skill3, values));
    // Checked before a frame is run: the shake, the opening sound and the effect all belong to the
    // series' first step.
    EXPECT_TRUE(shake->isShaking());
    EXPECT_TRUE(bank.hitSkill3Sounds[0].audio);
    ASSERT_EQ(pool->spawnedCount(), 1);
    ae::GameObject* effect = world.FindByName("final");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->position(), Body(p2)->transform()->position());
    Frames(60);  // past the finisher and the closing sound
    EXPECT_TRUE(bank.hitSkill2Sounds[0].audio);
    EXPECT_FALSE(bank.hitSkill2Sounds[1].audio);
    EXPECT_FALSE(bank.hitSkill3Sounds[1].audio);
    sm.StopAllSounds();
}

// The object of the first round is still active in the second, so the list is checked at its back,
// where the newest spawn belongs.
TEST_F(SkillFrame, StandardSpawnLaunchesTheSkillsTemplateFromItsAnchor) {
    for (Frame::Kind kind : {Frame::Kind::Skill2, Frame::Kind::Skill3}) {
        SkillV3* s = Frame::StandardSpawn(*Me(), kind);
        ASSERT_NE(s, nullptr);
        ae::GameObject* anchor = kind == Frame::Kind::Skill2 ? MyAnim()->skill2Trans.get() : MyAnim()->skill3Trans.get();
        EXPECT_EQ(s->transform()->position(), anchor->transform()->position());
        EXPECT_EQ(s->author.get(), Me());
        EXPECT_EQ(s->targetTag, "Enemy");
        EXPECT_EQ(Me()->activeSkillList().back().get(), s);
    }
}

TEST_F(SkillFrame, SoundStepsWithoutABankOrABattleSoundControllerPlayNothing) {
    Me()->soundCtrl = nullptr;
    // Two sources of sound are removed: the body's bank above, and the battle-wide controller
    // here. A frame is run before the assertion so that the destruction has taken effect.
    ae::Destroy(sounds->gameObject());
    Frames(1);
    ASSERT_FALSE(GPSoundCtrl::Instance);
    Frame::PlaySkill2Sound(*Me(), 0);
    Frame::StopSkill2Sound(*Me(), 0);
    Frame::PlaySkill3Sound(*Me(), 0);
    Frame::PlayHitSound(*Me(), Frame::Kind::Skill3, 2);
    Frame::PlayAttackSound(0);
    Frame::PlayComboSound(4);
    // A whole series on a body without a bank runs to its end.
    SkillV3* obj = AnObject();
    Me()->StartCoroutine(Frame::TwoHitSeries(*Me(), obj, Frame::Kind::Skill2, {0.15f, 0.7f, 23, 0.2f}));
    HitLog log;
    // The frame is advanced in the loop header, after the look, so the first hit is logged before
    // time moves on.
    for (int i = 0; i < 60; ++i, Frames(1)) log.Look(*p2, Now());
    EXPECT_EQ(log.entries.size(), 3u);
}
