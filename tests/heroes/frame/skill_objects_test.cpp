// The heroes' skill objects: how each launches, notices its first touch of the opponent's body,
// deals its own hit, tells its author and goes back to the pool; and what it does when its author
// is gone.
#include <string>
#include <vector>

#include "battle/fighter/class_registry.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "heroes/hero_arena.h"
#include "heroes/frame/hero_skill_frame.h"
#include "heroes/frame/hero_skill_object.h"
#include "heroes/melee/hero26/skill2_v3_hero26.h"

namespace {

using heroes_test::kFrame;
using Frame = HeroSkillFrame;

// A body that records what its skill objects tell it and completes them as told.
class ObjectTestBody : public CoreControllerV3 {
public:
    int reports2 = 0, reports3 = 0, completions = 0;
    SkillV3* reported = nullptr;
    HitInfo hitAtReport;  // the opponent's pending hit when the object reported
    bool immediate = true;
    bool completeAtContact = true;
    bool seriesHit = false;  // the contact hook's first step writes a hit of its own

    void OnSkill2CollisionTarget(SkillV3* s) override { Report(s, reports2); }
    void OnSkill3CollisionTarget(SkillV3* s) override { Report(s, reports3); }
    void CompleteSkill(SkillV3* s) override {
        ++completions;
        if (immediate)
            Frame::CompleteNow(activeSkills, s);
        else
            CoreControllerV3::CompleteSkill(s);
    }

private:
    void Report(SkillV3* s, int& count) {
        ++count;
        reported = s;
        hitAtReport = *Frame::Opponent(*this)->inputHit;
        if (seriesHit) Frame::LightHit(*this, 0.15f, 0);
        if (completeAtContact) CompleteSkill(s);
    }
};

enum class Moves { Flies, Homes, Stays, Grows, Preset };

struct ObjectCase {
    const char* cls;
    Moves moves;
    int reports;   // 2 or 3: the contact hook it calls
    bool ownHit;
    bool stops;    // ends its lifetime (and stands still) at contact
    bool destroyAlone;  // destroys itself at contact when its author is gone
};

const ObjectCase kObjects[] = {
    {"Skill2V3_Hero00", Moves::Flies, 2, false, true, true},
    {"Skill3V3_Hero00", Moves::Homes, 3, false, true, true},
    {"Skill2V3_Hero06", Moves::Stays, 2, false, false, false},
    {"Skill3V3_Hero06", Moves::Stays, 3, false, false, false},
    {"Skill2V3_Hero14", Moves::Stays, 2, true, false, false},
    {"Skill3V3_Hero14", Moves::Homes, 3, false, true, true},
    {"Skill3V3_Hero16", Moves::Stays, 3, true, false, false},
    {"Skill2V3_Hero22", Moves::Flies, 2, false, true, true},
    {"Skill3V3_Hero22", Moves::Stays, 3, false, false, false},
    {"Skill2V3_Hero25", Moves::Flies, 2, false, true, true},
    {"Skill3V3_Hero28", Moves::Stays, 3, false, false, true},
    {"Skill2V3_Hero29", Moves::Stays, 2, true, true, true},
    {"Skill2V3_Hero30", Moves::Stays, 2, false, false, false},
    {"Skill3V3_Hero30", Moves::Stays, 3, false, false, false},
    {"Skill2V3_Hero31", Moves::Stays, 2, false, false, false},
    {"Skill3V3_Hero31", Moves::Preset, 3, true, true, true},
    {"Skill3V3_Hero32", Moves::Stays, 3, true, false, false},
    {"Skill2V3_Hero33", Moves::Homes, 2, false, true, true},
    {"Skill3V3_Hero33", Moves::Stays, 3, true, false, false},
    {"Skill3V3_Hero42", Moves::Homes, 3, true, true, true},
    {"Skill3V3_Hero46", Moves::Grows, 3, false, false, true},
};

class SkillObjects : public heroes_test::HeroArena {
protected:
    void SetUp() override {
        HeroArena::SetUp();
        ClassRegistry::Body<ObjectTestBody>("ObjectTestBody");
        playerJson["body"] = "ObjectTestBody";
        playerJson["stats"]["skill2Type"] = 1;
        playerPos = {-4, 5};
        enemyPos = {4, 6};
    }
    // The asset's skill template for a case: flying 24 units a second, ending after 2 s.
    void UseObject(const ObjectCase& c) {
        playerJson["skills"]["skill3Pbs"] = {{"class", c.cls}, {"speed", 24}, {"lifeTime", 2}, {"ratio", 0.5},
                                             {"hitType", 3}, {"magnitude", 7}, {"duration", 0.6},
                                             {"delay", 0.25}, {"radius", 0.5}};
    }
    ObjectTestBody* Me() { return dynamic_cast<ObjectTestBody*>(Body(p1)); }
    // Spawns the object from the pool: moving kinds in front of the author, staying ones on the
    // opponent, growing ones between them.
    SkillV3* Launch(const ObjectCase& c) {
        ae::Vec2 at = c.moves == Moves::Stays ? Body(p2)->transform()->position()
                      : c.moves == Moves::Grows ? ae::Vec2{0, 5.5f}
                                                : ae::Vec2{-2, 5};
        ae::GameObject* go = pool->Spawn(*Body(p1)->skill3Pbs, at, 0);
        auto* s = go->GetComponent<SkillV3>();
        s->author = Body(p1);
        s->targetTag = "Enemy";
        if (c.moves == Moves::Preset) s->director = p1->inputNormalizedVector;
        s->Launch();
        return s;
    }
    bool Out(SkillV3* s) { return s->gameObject()->activeSelf(); }
    // Fighters and objects of one case away; the templates stay alive, so a later case's template
    // never takes a freed one's place in the pool (which knows templates by address).
    void EndCase() {
        kept.push_back(Body(p1)->skill3Pbs);
        ae::DestroyImmediate(Body(p1)->gameObject());
        ae::DestroyImmediate(Body(p2)->gameObject());
        ae::DestroyImmediate(p1->gameObject());
        ae::DestroyImmediate(p2->gameObject());
        pool->DespawnAll();
        Frames(1);
    }
    std::vector<CoreControllerV3::Template> kept;
};

TEST_F(SkillObjects, EachKindMeetsTheOpponentOnceHitsAsItsClassSaysReportsAndGoesBack) {
    bool immediate = true;
    for (const ObjectCase& c : kObjects) {
        SCOPED_TRACE(c.cls);
        immediate = !immediate;  // the cases take turns with the two completions
        UseObject(c);
        Build();
        Me()->immediate = immediate;
        p2->takeHits = false;  // the slot is looked at, not taken
        p1->power = 260;       // an own hit reads the body's power (the asset's 100), not this
        SkillV3* s = Launch(c);
        auto* obj = dynamic_cast<HeroSkillObject*>(s);
        ASSERT_NE(obj, nullptr);
        EXPECT_FALSE(obj->collided());
        ae::Vec2 aim = p1->inputNormalizedVector;
        if (c.moves == Moves::Flies || c.moves == Moves::Preset) { EXPECT_EQ(s->director, aim); }
        if (c.moves == Moves::Homes) {
            ae::Vec2 toward = (Body(p2)->transform()->position() - s->transform()->position()).Normalized();
            EXPECT_NEAR(s->director.x, toward.x, 1e-5f);
            EXPECT_NEAR(s->director.y, toward.y, 1e-5f);
        }
        int frames = FramesUntil([&] { return Me()->reports2 + Me()->reports3 > 0; }, 60);
        ASSERT_LT(frames, 60) << "never met the opponent";
        EXPECT_EQ(c.reports == 2 ? Me()->reports2 : Me()->reports3, 1);
        EXPECT_EQ(Me()->reported, s);
        EXPECT_TRUE(obj->collided());
        if (c.ownHit) {
            EXPECT_FLOAT_EQ(Me()->hitAtReport.damage, 0.5f * 100);
            EXPECT_EQ(Me()->hitAtReport.hitType, 3);
            EXPECT_FLOAT_EQ(Me()->hitAtReport.magnitude, 7);
            EXPECT_FLOAT_EQ(Me()->hitAtReport.duration, 0.6f);
            EXPECT_FLOAT_EQ(Me()->hitAtReport.delay, 0.25f);
            EXPECT_EQ(Me()->hitAtReport.director, s->director);
        } else {
            EXPECT_FALSE(Me()->hitAtReport.pending());
        }
        // The author completed it at contact: back at once, or after its delay.
        if (immediate) {
            EXPECT_FALSE(Out(s));
        } else {
            EXPECT_TRUE(Out(s));
            int back = FramesUntil([&] { return !Out(s); }, 60);
            EXPECT_NEAR(back * kFrame, 0.25f, 2 * kFrame);
        }
        EXPECT_EQ(Me()->completions, 1);
        EndCase();
    }
}

TEST_F(SkillObjects, LeftAloneAfterContactOnlyTheClassesThatKeepTheirLifetimeEndThemselves) {
    for (const ObjectCase& c : kObjects) {
        SCOPED_TRACE(c.cls);
        UseObject(c);
        Build();
        Me()->completeAtContact = false;
        p2->takeHits = false;
        SkillV3* s = Launch(c);
        ASSERT_LT(FramesUntil([&] { return Me()->reports2 + Me()->reports3 > 0; }, 60), 60);
        if (c.stops && c.moves != Moves::Stays) {
            ASSERT_TRUE(s->GetComponent<ae::Rigidbody2D>());
            EXPECT_EQ(s->GetComponent<ae::Rigidbody2D>()->velocity(), (ae::Vec2{0, 0}));
        }
        // Touching again (out and back in) tells nothing and hits nothing more.
        p2->inputHit = NewHit();
        ae::Vec2 home = Body(p2)->transform()->position();
        Body(p2)->transform()->SetPosition({home.x, home.y + 30});
        Frames(2);
        Body(p2)->transform()->SetPosition(home);
        Frames(2);
        EXPECT_EQ(Me()->reports2 + Me()->reports3, 1);
        EXPECT_FALSE(p2->inputHit->pending());
        Frames(static_cast<int>(2.2f / kFrame));  // past its 2 s lifetime
        EXPECT_EQ(Me()->completions, c.stops ? 0 : 1);
        EXPECT_EQ(Out(s), c.stops);
        EndCase();
    }
}

TEST_F(SkillObjects, WithItsAuthorGoneAnObjectDestroysItselfAtContactOrAtTheEndOfItsLifetime) {
    for (const ObjectCase& c : kObjects) {
        SCOPED_TRACE(c.cls);
        UseObject(c);
        Build();
        p2->takeHits = false;
        SkillV3* s = Launch(c);
        ae::Ref<ae::GameObject> obj(s->gameObject());
        s->author = nullptr;  // reads as gone, as a destroyed body's handle does
        Frames(30);
        EXPECT_EQ(Me()->reports2 + Me()->reports3, 0);
        EXPECT_FALSE(p2->inputHit->pending());  // no author, no power to hit with
        EXPECT_EQ(static_cast<bool>(obj), !c.destroyAlone);
        Frames(static_cast<int>(2.2f / kFrame));
        // One that stopped its lifetime and stayed is left as it is; every other is gone.
        EXPECT_EQ(static_cast<bool>(obj), !c.destroyAlone && c.stops);
        EndCase();
    }
}

TEST_F(SkillObjects, TheAuthorsFirstSeriesHitInTheContactCallReplacesTheObjectsOwnHit) {
    for (bool series : {false, true}) {
        SCOPED_TRACE(series ? "the author hits at once" : "the author writes no hit");
        UseObject(kObjects[4]);  // Skill2V3_Hero14: stays and hits on its own
        Build();
        Me()->seriesHit = series;
        Me()->completeAtContact = false;
        p2->takeHits = false;
        p1->power = 260;
        Launch(kObjects[4]);
        ASSERT_LT(FramesUntil([&] { return Me()->reports2 > 0; }, 60), 60);
        EXPECT_FLOAT_EQ(Me()->hitAtReport.damage, 50);  // the object's hit was written first
        const HitInfo& taken = *p2->inputHit;  // what the defender takes at its next update
        EXPECT_FLOAT_EQ(taken.damage, series ? 0.15f * 260 : 50);
        EXPECT_EQ(taken.hitType, series ? 0 : 3);
        EndCase();
    }
}

// The asset's hit type reaches the object's own hit: a hit animation by index, or 666 for none at
// all (the defender keeps its idle look); anything else is logged and read as 0.
TEST_F(SkillObjects, AnAssetsHitTypeIsAnAnimationByIndexOr666ForNone) {
    struct HitTypeCase {
        int asset, hit;
        bool logged;
    };
    const HitTypeCase cases[] = {{666, HitInfo::kNoAnim, false}, {4, 4, false}, {-1, -1, false},
                                 {5, 0, true}, {665, 0, true}, {667, 0, true}, {-2, 0, true}};
    for (const HitTypeCase& k : cases) {
        SCOPED_TRACE(k.asset);
        std::vector<std::string> lines;
        int sink = ae::Log::AddSink([&](const ae::LogEntry& e) { lines.push_back(e.text); });
        UseObject(kObjects[6]);  // Skill3V3_Hero16: stays and hits on its own
        playerJson["skills"]["skill3Pbs"]["hitType"] = k.asset;
        Build();
        ae::Log::RemoveSink(sink);
        bool warned = false;
        for (const std::string& l : lines) warned |= l.find("'skills.skill3Pbs.hitType'") != std::string::npos;
        EXPECT_EQ(warned, k.logged);
        p2->takeHits = false;
        Launch(kObjects[6]);
        ASSERT_LT(FramesUntil([&] { return Me()->reports3 > 0; }, 60), 60);
        EXPECT_EQ(Me()->hitAtReport.hitType, k.hit);
        EXPECT_FLOAT_EQ(Me()->hitAtReport.damage, 50);
        EndCase();
        HeroAsset::ClearCache();
    }
}

TEST_F(SkillObjects, HeroTwentySixsShotHitsCrawlsReportsAndFliesOnAndTellsNoAuthorThatIsGone) {
    const ObjectCase c{"Skill2V3_Hero26", Moves::Flies, 2, true, false, false};
    for (bool authorGone : {false, true}) {
        SCOPED_TRACE(authorGone ? "author gone" : "author there");
        playerJson["skills"]["skill3Pbs"] = {{"class", c.cls}, {"speed", 24}, {"lifeTime", 2}, {"ratio", 0.5},
                                             {"hitType", 1}, {"radius", 0.5}};
        Build();
        Me()->completeAtContact = false;
        p2->takeHits = false;
        SkillV3* s = Launch(c);
        ae::Ref<ae::GameObject> obj(s->gameObject());
        auto* rb = s->GetComponent<ae::Rigidbody2D>();
        if (authorGone) s->author = nullptr;
        ASSERT_LT(FramesUntil([&] { return dynamic_cast<HeroSkillObject*>(s)->collided(); }, 60), 60);
        EXPECT_EQ(Me()->reports2, authorGone ? 0 : 1);
        if (!authorGone) { EXPECT_FLOAT_EQ(Me()->hitAtReport.damage, 50); }  // its own hit came first
        EXPECT_NEAR(rb->velocity().Length(), Skill2V3_Hero26::kCrawlSpeed, 1e-4f);
        Frames(static_cast<int>(0.55f / kFrame));
        EXPECT_NEAR(rb->velocity().Length(), 24, 1e-3f);  // on at its speed, through the opponent
        p2->inputHit = NewHit();
        Frames(10);
        EXPECT_FALSE(p2->inputHit->pending());  // no second hit
        EXPECT_EQ(Me()->reports2, authorGone ? 0 : 1);
        Frames(static_cast<int>(2 / kFrame));
        // Its lifetime runs on: back through its author, or destroyed without one.
        if (authorGone)
            EXPECT_FALSE(obj);
        else
            EXPECT_EQ(Me()->completions, 1);
        EndCase();
    }
}

TEST_F(SkillObjects, AGrowingObjectTakenAgainFromThePoolGrowsAgainFromItsStartingSize) {
    const ObjectCase& c = kObjects[20];
    ASSERT_STREQ(c.cls, "Skill3V3_Hero46");
    UseObject(c);
    Build();
    p2->takeHits = false;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SkillV3* s = Launch(c);
        EXPECT_EQ(s->transform()->localScale, (ae::Vec2{1, 1}));
        Frames(static_cast<int>(0.2f / kFrame));
        EXPECT_NEAR(s->transform()->localScale.x, HeroSkillObject::kGrownScale, 1e-3f);
        EXPECT_EQ(Me()->reports3, round + 1);  // grown over the opponent
        EXPECT_FALSE(s->gameObject()->activeSelf());  // completed at contact, back in the pool
    }
}

TEST_F(SkillObjects, AnObjectLaunchedWithTheOpponentOnTheAuthorHasNoDirectionAndStandsStill) {
    enemyPos = playerPos;
    UseObject(kObjects[0]);  // flies
    Build();
    SkillV3* s = Launch(kObjects[0]);
    EXPECT_EQ(s->director, (ae::Vec2{0, 0}));
    EXPECT_EQ(s->GetComponent<ae::Rigidbody2D>()->velocity(), (ae::Vec2{0, 0}));
}

}  // namespace
