// Beams: growth, contact with the fighter, and the clash of two beams with its tap button.
#include <cmath>
#include <string>
#include <vector>

#include "battle/fighter/class_registry.h"
#include "battle/fighter/skill2_type2_collision_ctrl.h"
#include "battle/fighter/skill2_type2_v3.h"
#include "battle/scene/gp_sound_ctrl.h"
#include "engine/audio/sound_manager.h"
#include "fighter_arena.h"

namespace {

using arena::kFrame;

// Counts the losses reported to the fighter instead of handing them to the base class, so the
// tests see the call itself.
class BeamFighter : public arena::TestFighter {
public:
    int losses = 0;
    void LaunchSkill2Loss() override { ++losses; }
};

// Stands in for a beam hero: fires the beam and answers its hooks the way such a hero does.
class BeamTestBody : public CoreControllerV3 {
public:
    int interacts = 0;
    int impacts = 0;
    int lost = 0;
    int completed = 0;
    // When false, the impact hook leaves the beam out of the pool, so that a test can go on
    // looking at it after the hit.
    bool completeOnImpact = true;
    std::vector<ae::Vec2> explosions;

    // Spawns the beam at the body's skill2 anchor, or without an anchor when there is no animation
    // controller. The side comes from the body's tag and the push direction from the stick at this
    // moment. Returns null when the hero's skill 2 is not a beam.
    Skill2Type2V3* Fire() {
        SkillV3* s = SpawnSkill(skill2Pbs, animCtrl ? animCtrl->skill2Trans.get() : nullptr);
        auto* beam = dynamic_cast<Skill2Type2V3*>(s);
        if (!beam) return nullptr;
        beam->playerBeam = gameObject()->tag.find("Player") != std::string::npos;
        if (inputCtrl) beam->director = inputCtrl->inputNormalizedVector;
        return beam;
    }
    // The normal end of a beam, reached here from its lifetime, its impact or the clash's
    // explosion. The beam is released before the fighter is told that the skill is over.
    void CompleteSkill2(SkillV3* s) override {
        ++completed;
        Release(s);
        if (inputCtrl) inputCtrl->EndSkill2();
    }
    // The end for the loser of a clash: the same release, but the fighter hears LaunchSkill2Loss
    // instead of EndSkill2.
    void CompleteLostSkill2(SkillV3* s) override {
        ++lost;
        Release(s);
        if (inputCtrl) inputCtrl->LaunchSkill2Loss();
    }
    void OnSkill2InteractTarget() override { ++interacts; }
    void OnSkill2CollisionTarget(SkillV3* s) override {
        ++impacts;
        if (completeOnImpact) CompleteSkill2(s);
    }
    // Notes the point and still runs the base class's explosion, so its effects on the fighters
    // can be checked too.
    void Explosion(ae::Vec2 p) override {
        explosions.push_back(p);
        CoreControllerV3::Explosion(p);
    }

private:
    // Takes the beam off the body's active list, hands it back to the pool under its current
    // generation, and resets it so that the next cast starts at rest length. A null skill is
    // skipped, and the callers still count it and tell the fighter.
    void Release(SkillV3* s) {
        if (!s) return;
        RemoveActiveSkill(s);
        ReturnToPool(s->gameObject(), ae::Pools::Generation(s->gameObject()));
        if (auto* b = dynamic_cast<Skill2Type2V3*>(s)) b->AutoReset();
    }
};

// The numbers the tests reckon with: a lifetime of 5 s is 300 frames, and a speed of 10 is 1/6
// unit of growth a frame.
ae::Json BeamHeroJson(float speed) {
    ae::Json j = ae::Json::parse(R"({
      "heroId": 14, "heroName": "Beamer", "body": "BeamTestBody",
      "stats": {"power": 100, "maxHp": 1000, "maxKi": 200, "skill2Type": 2},
      "look": {"collider": [1.4, 3.0], "aura": "#40a0ff"},
      "skills": {"skill2Pbs": {"class": "Skill2Type2V3", "lifeTime": 5, "ratio": 1.5, "radius": 0.4}}
    })");
    j["skills"]["skill2Pbs"]["speed"] = speed;
    return j;
}

class Beams : public ::testing::Test {
protected:
    // The order matters: the body class is registered before the hero that names it is wired, the
    // pool exists before anything is fired, and the opponents are linked only once both exist.
    void SetUp() override {
        ae::Random::InitState(20240602);
        world.time.fixedDeltaTime = kFrame;
        world.SetExecutionOrder<BeamFighter>(-10);
        ClassRegistry::Body<BeamTestBody>("BeamTestBody");
        pool = ae::Pools::Create(CoreControllerV3::kSkillPool);
        clash = ae::GameObject::Create("BeamClash")->AddComponent<Skill2Type2CollisionCtrl>();
        button = ae::GameObject::Create("BtnBeamPower");
        // Hidden at first, so a test that finds it active knows that the clash showed it.
        button->SetActive(false);
        clash->btnBeamPower = button;
        sounds = ae::GameObject::Create("GPSound")->AddComponent<GPSoundCtrl>();
        // The loop needs a clip to play; Loops() counts it while a clash runs.
        sounds->beamLoopSound.audioClip = "beam_clash";
        asset = HeroAsset::FromJson(BeamHeroJson(10), "beam hero");
        p1 = MakeFighter("P1", {-8, 5}, "Player", "Enemy", ae::Layers::kPlayer, ae::Layers::kEnemy);
        p2 = MakeFighter("P2", {8, 5}, "Enemy", "Player", ae::Layers::kEnemy, ae::Layers::kPlayer);
        p1->targetInputCtrl = p2;
        p2->targetInputCtrl = p1;
        p1->takeHits = p2->takeHits = false;  // keep the slots to look at
        Frames(1);
    }

    // Wires one fighter with its body and copies the body's power to the input side. Both are
    // marked ready only after the wiring is done.
    BeamFighter* MakeFighter(const std::string& name, ae::Vec2 pos, const std::string& tag,
                             const std::string& targetTag, int layer, int targetLayer) {
        auto* c = ae::GameObject::Create(name)->AddComponent<BeamFighter>();
        CoreControllerV3* body = arena::WireFighter(c, asset, pos, tag, targetTag, layer, targetLayer);
        c->power = body->power;
        c->ready = true;
        body->ready = true;
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Tests the condition before each step, so it returns 0 when it already holds. Running into
    // max (by default 1200 frames, 20 s) is not reported as a failure: the caller has to check the
    // condition again or the count.
    template <class F>
    int FramesUntil(F cond, int max = 60 * 20) {
        int n = 0;
        while (!cond() && n < max) {
            world.Step(kFrame);
            ++n;
        }
        return n;
    }
    // Goes through coreCtrl at each call and gives null for a body of another class. It can't be
    // used on a fighter whose coreCtrl has been reset.
    BeamTestBody* Body(BeamFighter* f) { return dynamic_cast<BeamTestBody*>(f->coreCtrl.get()); }
    // Looping sounds playing now.
    int Loops() {
        auto& sm = ae::SoundManager::Current();
        int n = 0;
        // An id whose sound can't be found any more is left out of the count.
        for (int id : sm.PlayingIds())
            if (auto h = sm.FindById(id); h && h->loop()) ++n;
        return n;
    }
    // Both fire; frames until the clash runs. False when it never started.
    bool StartClash() {
        // The bodies stand 16 units apart and the fronts close at 2 * 10 units a second, so they
        // meet within about 48 frames, well inside the limit of 120.
        pBeam = Body(p1)->Fire();
        eBeam = Body(p2)->Fire();
        if (!pBeam || !eBeam) return false;
        FramesUntil([&] { return clash->beamCollsion; }, 120);
        return clash->beamCollsion;
    }

    ae::World world;
    ae::SpawnPool* pool = nullptr;
    Skill2Type2CollisionCtrl* clash = nullptr;
    ae::GameObject* button = nullptr;
    GPSoundCtrl* sounds = nullptr;
    std::shared_ptr<const HeroAsset> asset;
    BeamFighter* p1 = nullptr;
    BeamFighter* p2 = nullptr;
    // These references turn false when the beam is destroyed, but a beam that went back to the
    // pool can still be read through them.
    ae::Ref<Skill2Type2V3> pBeam, eBeam;
};

// ---- the beam on its own

TEST_F(Beams, HeroAssetTemplateMakesABeamOnItsTagAndLayer) {
    Skill2Type2V3* b = Body(p1)->Fire();
    ASSERT_NE(b, nullptr);
    ae::GameObject* go = b->gameObject();
    EXPECT_EQ(go->tag, "Beam");
    EXPECT_EQ(go->layer, ae::Layers::kBeam);
    auto* box = go->GetComponent<ae::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // A trigger reports contacts without pushing bodies apart; clashes and touches both come from
    // such contacts.
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->offset, (ae::Vec2{0.5f, 0}));  // from the origin to the front
    EXPECT_FALSE(go->GetComponent<ae::CircleCollider2D>()->enabled());
    EXPECT_TRUE(b->playerBeam);
    EXPECT_EQ(b->targetTag, "Enemy");
    EXPECT_TRUE(b->launched);
    EXPECT_TRUE(b->autoScaleY);
    EXPECT_FLOAT_EQ(b->templateSpeed(), 10);
    EXPECT_FLOAT_EQ(b->skillRatio(), 1.5f);
    // The x scale is the beam's length, 0.2 at rest, and the y scale its thickness. Growth changes
    // x and the pulse changes y.
    EXPECT_EQ(b->transform()->localScale, (ae::Vec2{0.2f, 0.8f}));
    EXPECT_EQ(b->startPos, b->transform()->position());
    Skill2Type2V3* e = Body(p2)->Fire();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->playerBeam);
    EXPECT_NEAR(e->transform()->rotation(), 180, 1e-3f);  // turned toward the opponent on the left
}

TEST_F(Beams, GrowsAtItsSpeedWhilePulsingItsThickness) {
    Skill2Type2V3* b = Body(p1)->Fire();
    ASSERT_NE(b, nullptr);
    p2->coreCtrl->transform()->SetPosition({8, 40});  // out of the beam's way
    // ys[i] is the thickness after i + 1 frames. The pulse repeats every ten frames: up to 0.8 + 4
    // * 0.3 / 60 = 0.82 at ys[3], still at ys[4], down to 0.8 at ys[8], still at ys[9]. Thirty
    // frames cover three rounds.
    std::vector<float> ys;
    for (int i = 0; i < 30; ++i) {
        float before = b->length();
        Frames(1);
        EXPECT_NEAR(b->length() - before, 10 * kFrame, 1e-4f);
        ys.push_back(b->transform()->localScale.y);
    }
    // Four frames up by 0.3 a second, one still frame at the turn, four frames down...
    EXPECT_NEAR(ys[3], 0.8f + 4 * 0.3f * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(ys[4], ys[3]);
    EXPECT_NEAR(ys[8], 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(ys[9], ys[8]);
    for (float y : ys) {
        EXPECT_GE(y, 0.8f - 1e-5f);
        EXPECT_LE(y, 0.82f + 1e-5f);
    }
}

TEST_F(Beams, TouchingTheFighterPushesItThenGrowsOneUnitASecondUntilTheHit) {
    Body(p1)->completeOnImpact = false;  // to watch the beam after the hook
    Skill2Type2V3* b = Body(p1)->Fire();
    ASSERT_NE(b, nullptr);
    // Set by hand because no stick is held in this test; the push the opponent receives must carry
    // this direction.
    b->director = {1, 0};
    FramesUntil([&] { return b->touchedTarget(); }, 120);
    ASSERT_TRUE(b->touchedTarget());
    EXPECT_EQ(Body(p1)->interacts, 1);
    const HitInfo& h = *p2->inputHit;
    // The first touch only pushes: it does no damage. The slot still holds the push because
    // takeHits is off.
    EXPECT_FLOAT_EQ(h.damage, 0);
    EXPECT_EQ(h.director, (ae::Vec2{1, 0}));
    EXPECT_EQ(h.hitType, 1);
    EXPECT_FLOAT_EQ(h.magnitude, 4);
    EXPECT_FLOAT_EQ(h.duration, 1);
    EXPECT_FLOAT_EQ(h.delay, 0);
    EXPECT_EQ(h.attackType, AttackType::Normal);
    // 1 unit a second, not the beam's speed of 10, while the timer is below 0.5 s.
    int grown = 0;
    // Stops while the next frame would still end below 0.5 s, with a little room for rounding, so
    // that every measured step belongs to the slow phase. Each step is 1/60 unit instead of the
    // usual 10/60.
    while (b->collisionTimer + kFrame < 0.5f - 1e-4f) {
        float before = b->length();
        Frames(1);
        EXPECT_NEAR(b->length() - before, kFrame, 1e-5f);
        ++grown;
    }
    EXPECT_EQ(Body(p1)->impacts, 0);
    // Two frames carry the timer past 0.5 s, and the impact hook must come exactly once.
    Frames(2);
    EXPECT_EQ(Body(p1)->impacts, 1);
    float at = b->length();
    Frames(60 * 6);  // past the lifetime: it was stopped at the contact
    EXPECT_EQ(Body(p1)->impacts, 1);
    EXPECT_FLOAT_EQ(b->length(), at);
    // With completeOnImpact off nothing ends the skill, so a completion here could only come from
    // the lifetime, which the contact must have stopped.
    EXPECT_EQ(Body(p1)->completed, 0);
    EXPECT_EQ(Body(p1)->interacts, 1);
    // Half a second is 30 frames. A few may go by around the touch and at the loop's margin, but
    // at least 27 must have been measured.
    EXPECT_GE(grown, 27);
}

TEST_F(Beams, MeetingNothingEndsAtItsLifetimeBackAtRest) {
    Skill2Type2V3* b = Body(p1)->Fire();
    ASSERT_NE(b, nullptr);
    p2->coreCtrl->transform()->SetPosition({8, 40});  // out of the beam's way
    int frames = FramesUntil([&] { return Body(p1)->completed > 0; }, 60 * 6);
    // 5 s are 300 frames, and the end may come one frame early or late.
    EXPECT_NEAR(frames * kFrame, 5.f, 1.5f * kFrame);
    EXPECT_EQ(Body(p1)->completed, 1);
    EXPECT_EQ(p1->endSkill2s, 1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(b->launched);
    EXPECT_FALSE(b->autoScaleY);
    EXPECT_EQ(b->transform()->localScale, (ae::Vec2{0.2f, 0.8f}));
    // The next cast starts from rest.
    Skill2Type2V3* again = Body(p1)->Fire();
    // The pool hands out the same object again, so anything left over from the first cast would
    // show in the length.
    EXPECT_EQ(again, b);
    EXPECT_FLOAT_EQ(again->length(), 0.2f);
}

TEST_F(Beams, ABeamWhoseAuthorIsGoneDestroysItselfAtItsLifetime) {
    ae::Ref<Skill2Type2V3> b = Body(p1)->Fire();
    ASSERT_TRUE(b);
    p2->coreCtrl->transform()->SetPosition({8, 40});
    // With its author gone the beam has nobody to call CompleteSkill2, which would return it to
    // the pool, so it has to remove itself. The fighter's link to the body is dropped as well.
    ae::DestroyImmediate(p1->coreCtrl->gameObject());
    p1->coreCtrl.reset();
    // 297 frames are just short of the 300 of the lifetime, so the beam must still exist; five
    // more take it past the end.
    Frames(60 * 5 - 3);
    EXPECT_TRUE(b);
    Frames(5);
    EXPECT_FALSE(b);
}

// ---- the clash

TEST_F(Beams, ClashWonByTapsReleasesTheWinnerUntilItHitsTheFighter) {
    ASSERT_TRUE(StartClash());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(Loops(), 1);
    EXPECT_EQ(clash->playerBeam.get(), pBeam.get());
    EXPECT_EQ(clash->enemyBeam.get(), eBeam.get());
    EXPECT_FLOAT_EQ(pBeam->totalScale, pBeam->length() + eBeam->length());
    // A beam's power is its share of the combined length: two beams of equal length would each
    // have 0.5.
    EXPECT_FLOAT_EQ(pBeam->skillPower, pBeam->length() / pBeam->totalScale);
    EXPECT_EQ(pBeam->skillTarget.get(), eBeam.get());
    // Each beam reaches for the other's origin, so the player's beam ends where the enemy's
    // starts.
    EXPECT_EQ(pBeam->endPos, eBeam->startPos);
    // Six taps a second beat the computer's steady gain.
    int frames = 0;
    while (clash->beamCollsion && frames < 60 * 15) {
        if (frames % 10 == 0) clash->AddPlayerPower();
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(clash->beamCollsion);
    EXPECT_LT(frames, 60 * 8);
    // Only the loser gets the loss hook. The winner gets no hook yet, since its skill lasts until
    // its beam meets the fighter.
    EXPECT_EQ(Body(p2)->lost, 1);
    EXPECT_EQ(p2->losses, 1);
    EXPECT_EQ(Body(p1)->lost, 0);
    EXPECT_FALSE(eBeam->gameObject()->activeSelf());
    EXPECT_FALSE(clash->playerBeam);
    EXPECT_FALSE(clash->enemyBeam);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(Loops(), 0);
    // The winner flies on at its speed and ignores its lifetime.
    ASSERT_TRUE(pBeam->gameObject()->activeSelf());
    EXPECT_FALSE(pBeam->beamCollision);
    p2->coreCtrl->transform()->SetPosition({8, 40});
    float before = pBeam->length();
    // 6 s at 10 units a second add 60 units. That is also longer than the lifetime of 5 s, so a
    // lifetime that still ran would have completed the skill.
    Frames(60 * 6);
    EXPECT_NEAR(pBeam->length() - before, 10 * 6, 0.05f);
    EXPECT_EQ(Body(p1)->completed, 0);
    // Back in its way, the opponent is touched and then hit.
    p2->coreCtrl->transform()->SetPosition({8, 5});
    FramesUntil([&] { return Body(p1)->impacts > 0; }, 240);
    // Nothing was touched during the clash itself, so this is the first and only touch, followed
    // by the one impact.
    EXPECT_EQ(Body(p1)->interacts, 1);
    EXPECT_EQ(Body(p1)->impacts, 1);
    EXPECT_FALSE(pBeam->gameObject()->activeSelf());
}

TEST_F(Beams, ClashLostWithoutTapsWhileTheCombinedLengthStaysTheSame) {
    ASSERT_TRUE(StartClash());
    float total = pBeam->length() + eBeam->length();
    float speed = pBeam->templateSpeed();
    int frames = 0;
    while (clash->beamCollsion && frames < 60 * 15) {
        float before = pBeam->length();
        Frames(1);
        ++frames;
        // In the frame that ends the clash the loser goes back to the pool and is reset, so its
        // length no longer adds up with the winner's.
        if (!clash->beamCollsion) break;
        // The clash updates the push before the beams move in the frame.
        float step = pBeam->length() - before;
        // The push is a percentage of the beam's speed: a push of -5 at speed 10 shortens the
        // player's beam by 10 / 60 * 0.05, about 0.0083 units a frame.
        EXPECT_NEAR(step, speed * kFrame * static_cast<float>(pBeam->collisionDirector) / 100.f, 1e-4f);
        EXPECT_NEAR(pBeam->length() + eBeam->length(), total, 1e-3f);
        // The two pushes are opposite at all times, which is why one beam loses exactly what the
        // other gains.
        EXPECT_EQ(pBeam->collisionDirector, -eBeam->collisionDirector);
    }
    ASSERT_FALSE(clash->beamCollsion);
    EXPECT_LT(clash->clashTime(), 15.f);
    EXPECT_EQ(Body(p1)->lost, 1);
    EXPECT_EQ(p1->losses, 1);
    EXPECT_EQ(Body(p2)->lost, 0);
    EXPECT_FALSE(pBeam->gameObject()->activeSelf());
    EXPECT_EQ(Loops(), 0);
    // The computer's beam goes on to the player's fighter.
    FramesUntil([&] { return Body(p2)->impacts > 0; }, 240);
    EXPECT_EQ(Body(p2)->impacts, 1);
    // The magnitude of a touch's push, now in the player's slot: the winning beam did reach the
    // fighter.
    EXPECT_FLOAT_EQ(p1->inputHit->magnitude, 4);
}

TEST_F(Beams, ClashAtTheTimeLimitExplodesWhereTheFrontsMeet) {
    ASSERT_TRUE(StartClash());
    // Taps matching the computer's gain keep the fronts near the middle.
    int frames = 0;
    while (clash->beamCollsion && frames < 60 * 20) {
        if (frames % 32 == 0) clash->AddPlayerPower();
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(clash->beamCollsion);
    // The clash's timer starts at 0.1 s, so 15 s on it come after 14.9 s of play, about 894
    // frames.
    EXPECT_NEAR(frames * kFrame, 15 - 0.1f, 2 * kFrame);
    // A draw has no loser: both beams end through CompleteSkill2, and a single explosion stands
    // for the pair.
    EXPECT_EQ(Body(p1)->lost + Body(p2)->lost, 0);
    ASSERT_EQ(Body(p1)->explosions.size(), 1u);  // by the player's beam's author only
    EXPECT_TRUE(Body(p2)->explosions.empty());
    EXPECT_EQ(Body(p1)->completed, 1);
    EXPECT_EQ(Body(p2)->completed, 1);
    EXPECT_FALSE(pBeam->gameObject()->activeSelf());
    EXPECT_FALSE(eBeam->gameObject()->activeSelf());
    EXPECT_EQ(Loops(), 0);
    EXPECT_FALSE(button->activeSelf());
    // The explosion between the fighters leaves no hit waiting for either of them.
    EXPECT_FALSE(p1->inputHit->pending());
    EXPECT_FALSE(p2->inputHit->pending());
}

TEST_F(Beams, ExplosionPointIsWhereTheFrontsMeet) {
    ASSERT_TRUE(StartClash());
    // The beams overlap by what they grew in the frame of contact; the point stays between the
    // two fronts while the clash pushes them.
    for (int i = 0; i < 4; ++i) {
        Frames(30);
        ae::Vec2 p = pBeam->ExplosionPoint();
        float a = pBeam->front().x, b = eBeam->front().x;
        // The fronts may overlap, so either can be the one further left; fmin and fmax cover both
        // cases.
        EXPECT_GE(p.x, std::fmin(a, b) - 1e-3f);
        EXPECT_LE(p.x, std::fmax(a, b) + 1e-3f);
        EXPECT_NEAR(p.y, pBeam->front().y, 0.05f);
    }
}

TEST_F(Beams, ExplosionComesOnlyStrictlyAfterFifteenSeconds) {
    ASSERT_TRUE(StartClash());
    float t0 = clash->clashTime();
    // Looks for the step that lands on exactly 15 in float arithmetic. Because 15 - t0 and the
    // later sum are both rounded, the loops below move dt by one representable value at a time,
    // first down and then up.
    float dt = 15.f - t0;
    while (t0 + dt > 15.f) dt = std::nextafter(dt, 0.f);
    while (t0 + dt < 15.f) dt = std::nextafter(dt, 100.f);
    // The clash is stepped directly and the world stands still, so its timer moves by dt alone.
    clash->Step(dt);
    ASSERT_EQ(clash->clashTime(), 15.f);
    // Exactly 15 s is not yet over the limit; the next frame is.
    EXPECT_TRUE(clash->beamCollsion);
    EXPECT_TRUE(Body(p1)->explosions.empty());
    clash->Step(kFrame);
    EXPECT_FALSE(clash->beamCollsion);
    EXPECT_FLOAT_EQ(clash->clashTime(), 0);
    EXPECT_EQ(Body(p1)->explosions.size(), 1u);
}

TEST_F(Beams, PushUpdatesComeEveryPointThreeSecondsOfClashTime) {
    ASSERT_TRUE(StartClash());
    // The timer started at 0.1 s; the first update comes once it passes 0.3 s.
    float t0 = clash->clashTime();
    ASSERT_LT(t0, 0.3f);
    clash->AddPlayerPower();
    clash->AddPlayerPower();
    // Brings the timer to 0.29 s: the two taps are counted, but the push still waits for its
    // update.
    clash->Step(0.29f - t0);
    EXPECT_EQ(pBeam->collisionDirector, 0);
    clash->Step(0.02f);
    // At 0.31 s the push becomes the difference of the two powers. A tap is worth 2 and the
    // computer has gained nothing yet, so 2 * 2 - 0 = 4.
    EXPECT_EQ(pBeam->collisionDirector, 4);
    EXPECT_EQ(eBeam->collisionDirector, -4);
    clash->AddPlayerPower();
    clash->Step(0.28f);
    // At 0.59 s the third tap has raised the player's power to 6, yet the push keeps its old value
    // between updates.
    EXPECT_EQ(pBeam->collisionDirector, 4);
    clash->Step(0.03f);  // 0.62 s: the second update, after the computer's first gain
    EXPECT_EQ(clash->currentEnemyPower(), 1);
    // Three taps make 6, less the computer's 1, leaves 5.
    EXPECT_EQ(pBeam->collisionDirector, 5);
}

// Two beams already clashing touch again (they parted and met once more): the clash goes on.
TEST_F(Beams, SecondContactOfClashingBeamsDoesNotRestartTheClash) {
    ASSERT_TRUE(StartClash());
    for (int i = 0; i < 5; ++i) clash->AddPlayerPower();
    // 40 frames, about 0.67 s, bring push updates and a gain for the computer, so that power, time
    // and push are all different from 0 and a restart would show in them.
    Frames(40);
    int player = clash->currentPlayerPower();
    int enemy = clash->currentEnemyPower();
    float time = clash->clashTime();
    int push = pBeam->collisionDirector;
    // Five taps worth 2 each.
    ASSERT_EQ(player, 10);
    ASSERT_GT(enemy, 0);
    ASSERT_NE(push, 0);
    ae::Collider2D* pc = pBeam->GetComponent<ae::BoxCollider2D>();
    ae::Collider2D* ec = eBeam->GetComponent<ae::BoxCollider2D>();
    // The contact is reported by hand to both beams, since either of them could start a clash.
    pBeam->OnTriggerEnter2D(ec);
    eBeam->OnTriggerEnter2D(pc);
    EXPECT_EQ(clash->currentPlayerPower(), player);
    EXPECT_EQ(clash->currentEnemyPower(), enemy);
    EXPECT_FLOAT_EQ(clash->clashTime(), time);
    EXPECT_EQ(pBeam->collisionDirector, push);
    EXPECT_EQ(Loops(), 1);
    // A direct restart request is refused as well.
    clash->StartBeamCollision();
    EXPECT_EQ(clash->currentPlayerPower(), player);
    EXPECT_EQ(Loops(), 1);
    // And when the clash ends, its one loop ends with it.
    FramesUntil([&] { return !clash->beamCollsion; }, 60 * 16);
    EXPECT_FALSE(clash->beamCollsion);
    EXPECT_EQ(Loops(), 0);
}

TEST_F(Beams, ALoneRegistrationWaitsAndBeamsOfOneSideNeverClash) {
    Skill2Type2V3* a = Body(p1)->Fire();
    ASSERT_NE(a, nullptr);
    clash->SetPlayerBeam(a);
    EXPECT_FALSE(clash->beamCollsion);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(Loops(), 0);
    // Clears the lone registration, so that the last check of this test can only see what the
    // contact below leaves behind.
    clash->playerBeam.reset();
    // Two beams of the player's side touching are no clash.
    Skill2Type2V3* b = Body(p2)->Fire();
    ASSERT_NE(b, nullptr);
    // Fired by the enemy but marked as the player's: the side is decided by this flag, not by who
    // cast the beam.
    b->playerBeam = true;
    a->OnTriggerEnter2D(b->GetComponent<ae::BoxCollider2D>());
    b->OnTriggerEnter2D(a->GetComponent<ae::BoxCollider2D>());
    EXPECT_FALSE(a->beamCollision);
    EXPECT_FALSE(b->beamCollision);
    EXPECT_FALSE(clash->playerBeam);
}

TEST_F(Beams, WithoutAClashControllerBeamsPassEachOther) {
    // Removed before the beams are fired, so no controller is there when they touch.
    ae::DestroyImmediate(clash->gameObject());
    pBeam = Body(p1)->Fire();
    eBeam = Body(p2)->Fire();
    ASSERT_TRUE(pBeam && eBeam);
    Frames(60);
    EXPECT_FALSE(pBeam->beamCollision);
    EXPECT_FALSE(eBeam->beamCollision);
    // 60 frames at full speed add about 10 units, while a beam held in a clash moves at only a
    // small percentage of its speed.
    EXPECT_GT(pBeam->length(), 7.f);
}

}  // namespace
