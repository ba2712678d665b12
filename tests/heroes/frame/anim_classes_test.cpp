// The hero animation controllers' charge routines: for every class and both skills, the buff and
// launch animations on track 0 and the effects, in order, at their times and places.
#include <cmath>
#include <string>
#include <vector>

#include "battle/fighter/anim_controller_v3.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/fx/particles.h"
#include "data/log_capture.h"
#include "heroes/hero_arena.h"

namespace {

using heroes_test::kFrame;

// UseAnim writes these same values into the player's asset, so the expected times and the
// routines' waits can't drift apart.
constexpr float T2 = 1.0f, T3 = 1.2f;  // the assets' buff times

// What a routine shows, as seen frame by frame: "B2" the skill-2 buff looping, "B3once" played
// once, "L3x1.75" the launch at that speed; "E2", "E3" the charge effects, "H" the hidden effect,
// "F" effSkill2_Final; an effect's place after '@': a anchor, b body, p where it stood, m moved
// elsewhere.
struct Shown {
    // Seconds since the routine was started.
    float at;
    std::string what;
};

struct AnimCase {
    int hero;
    int skill;
    // Must list every step, since the count is compared exactly; steps of the same moment may
    // stand in either order.
    std::vector<Shown> want;
};

// Skill 2 waits 0.2 s before anything shows, while skill 3 starts at once; the launch time counts
// from the start, not from the end of that wait.
const std::vector<Shown> kBase2 = {{0.2f, "E2@a"}, {0.2f, "B2"}, {T2, "L2"}};
const std::vector<Shown> kBase3 = {{0, "E3@a"}, {0, "B3"}, {T3, "L3"}};
// The buff starts at once and the charge effect follows at the anchor after the lead: LeadFirst(2,
// 0.1f) gives B2 at 0, E2@a at 0.1 and L2 at 1.0.
std::vector<Shown> LeadFirst(int skill, float lead) {
    float t = skill == 2 ? T2 : T3;
    std::string k = std::to_string(skill);
    return {{0, "B" + k}, {lead, "E" + k + "@a"}, {t, "L" + k}};
}
// The hidden effect comes x before the launch and the charge effect d after it: Late(0.1f, 1.3f)
// gives B3 at 0, H at 1.1, L3 at 1.2 and E3 at 2.5. With byFacing the hidden effect must have been
// moved from its starting place.
std::vector<Shown> Late(float x, float d, bool byFacing = false) {
    return {{0, "B3"}, {T3 - x, byFacing ? "H@m" : "H@p"}, {T3, "L3"}, {T3 + d, "E3@a"}};
}
// Here the charge effect plays where it stood and isn't brought to the anchor.
const std::vector<Shown> k25s3 = {{0, "B3"}, {0.1f, "E3@p"}, {T3, "L3"}};

const AnimCase kCases[] = {
    {0, 2, LeadFirst(2, 0.1f)},   {0, 3, kBase3},
    {5, 2, LeadFirst(2, 0.2f)},   {5, 3, LeadFirst(3, 0.1f)},
    {6, 2, LeadFirst(2, 0.2f)},   {6, 3, LeadFirst(3, 0.1f)},
    {10, 2, LeadFirst(2, 0.2f)},  {10, 3, LeadFirst(3, 0.1f)},
    {14, 2, LeadFirst(2, 0.1f)},  {14, 3, kBase3},
    {19, 2, LeadFirst(2, 0.1f)},  {19, 3, Late(0.1f, 1.3f)},
    {20, 2, LeadFirst(2, 0.1f)},  {20, 3, Late(0.15f, 2.2f, true)},
    {22, 2, LeadFirst(2, 0.2f)},  {22, 3, kBase3},
    {25, 2, LeadFirst(2, 0.2f)},  {25, 3, k25s3},
    {26, 2, LeadFirst(2, 0.2f)},  {26, 3, {{0, "E3@a"}, {0, "B3"}, {T3 - 0.15f, "H@p"}, {T3, "L3"}}},
    {27, 2, {{0, "B2"}, {0, "E2@b"}, {T2, "L2"}}}, {27, 3, LeadFirst(3, 0.1f)},
    {28, 2, {{0, "B2"}, {0, "E2@p"}, {T2 - 0.1f, "H@p"}, {T2, "L2"}}}, {28, 3, kBase3},
    {29, 2, kBase2},              {29, 3, {{0, "B3once"}, {T3 - 0.1f, "H@p"}, {T3 - 0.1f, "L3x1.75"}, {T3 + 0.2f, "E3@a"}}},
    {30, 2, LeadFirst(2, 0.2f)},  {30, 3, k25s3},
    {31, 2, LeadFirst(2, 0.1f)},  {31, 3, kBase3},
    {32, 2, {{0, "E2@b"}, {0, "B2"}, {T2, "L2"}}}, {32, 3, kBase3},
    {33, 2, LeadFirst(2, 0.1f)},  {33, 3, Late(0.1f, 1.7f)},
    {37, 2, {{0, "B2"}, {0, "E2@a"}, {T2 - 0.1f, "H@p"}, {T2, "L2"}}},
    {37, 3, {{0, "B3"}, {0, "E3@a"}, {T3 - 0.1f, "H@p"}, {T3, "L3"}}},
    {42, 2, {{0, "E2@b"}, {0, "B2"}, {T2, "L2"}}}, {42, 3, kBase3},
    {62, 2, {{0, "B2"}, {0.1f, "E2@a"}, {T2, "L2"}, {T2, "F@p"}}}, {62, 3, LeadFirst(3, 0.1f)},
    {80, 2, kBase2},              {80, 3, Late(0.15f, 2.2f, true)},
};

// Pads one digit to two: 5 gives Hero05_AnimV3.
std::string Name(int hero) { return std::string("Hero") + (hero < 10 ? "0" : "") + std::to_string(hero) + "_AnimV3"; }

class AnimClasses : public heroes_test::HeroArena {
protected:
    // Call it before Build, which makes the fighters from this JSON. The JSON is kept between
    // calls, so each call overwrites the class name. Both extra effects are given to every class,
    // so one that plays an effect it shouldn't is caught as well.
    void UseAnim(int hero) {
        playerJson["body"] = "CoreControllerV3";
        playerJson["anim"] = Name(hero);
        playerJson["times"] = {{"skill2BuffTime", T2}, {"skill2LaunchTime", 0.5}, {"skill3BuffTime", T3},
                               {"skill3LaunchTime", 0.6}};
        playerJson["extras"]["effects"] = {{"effSkill3_Hidden", {{"at", {-1, 3}}}},
                                           {"effSkill2_Final", {{"at", {1, 3}}}}};
    }

    // Runs a charge routine and writes down what it shows, frame by frame.
    std::vector<Shown> Watch(AnimControllerV3& a, int skill, float seconds) {
        // One watched effect; ps may be null when the asset lacks it, and was holds whether it
        // played in the previous frame.
        struct Eff {
            const char* key;
            ae::ParticleSystem* ps;
            bool was;
        };
        std::vector<Eff> effs = {{"E2", a.effSkill2.get(), false},
                                 {"E3", a.effSkill3.get(), false},
                                 {"H", a.extras.Effect("effSkill3_Hidden"), false},
                                 {"F", a.extras.Effect("effSkill2_Final"), false}};
        // Each effect starts apart from the body and the anchors, so its place tells who moved it.
        std::vector<ae::Vec2> startPos;
        for (auto& e : effs) {
            // The list's growing size spreads the effects out: 3, 4, 5 and 6 units to the right of
            // the body, all 4 above it.
            ae::Vec2 p = a.coreCtrl->transform()->position() + ae::Vec2{3.f + static_cast<float>(startPos.size()), 4};
            if (e.ps) e.ps->transform()->SetPosition(p);
            startPos.push_back(p);
        }
        ae::GameObject* anchor = skill == 2 ? a.skill2Trans.get() : a.skill3Trans.get();
        ae::Vec2 bodyAt = a.coreCtrl->transform()->position();
        std::vector<Shown> seen;
        // The entry already on the track is remembered so that the idle pose isn't written down as
        // a step.
        ae::TrackEntry* last = a.skeletonAnimation->state()->GetCurrent(0).get();
        float t0 = Now();
        a.StartCoroutine(skill == 2 ? a.LaunchSkill2Coroutine() : a.LaunchSkill3Coroutine());
        // Looks before stepping, so what the routine shows at its very start is caught before a
        // frame passes.
        for (int f = 0; Now() - t0 <= seconds; ++f) {
            float t = Now() - t0;
            ae::TrackEntryPtr cur = a.skeletonAnimation->state()->GetCurrent(0);
            // Compares entries, not names, so playing the same animation again would count as a
            // new step.
            if (cur && cur.get() != last) {
                // An animation that is none of the four keeps its own name, which matches no
                // expected step and so shows up in the failure.
                std::string n = cur->name() == a.skill2Buff ? "B2" : cur->name() == a.skill3Buff ? "B3"
                              : cur->name() == a.skill2Launch ? "L2" : cur->name() == a.skill3Launch ? "L3" : cur->name();
                // Only departures from the usual are marked: a buff that doesn't loop, a launch
                // that does, a speed other than 1. The speed is cut to four characters, so
                // 1.750000 reads "x1.75".
                if (n[0] == 'B' && !cur->loop) n += "once";
                if (n[0] == 'L' && cur->loop) n += "loop";
                if (cur->timeScale != 1) n += "x" + std::to_string(cur->timeScale).substr(0, 4);
                seen.push_back({t, n});
                last = cur.get();
            }
            for (std::size_t i = 0; i < effs.size(); ++i) {
                Eff& e = effs[i];
                bool now = e.ps && e.ps->isPlaying();
                // Only the change from silent to playing is written down; an effect that keeps
                // playing adds nothing in later frames.
                if (now && !e.was) {
                    ae::Vec2 p = e.ps->transform()->position();
                    auto near = [&](ae::Vec2 q) { return (p - q).Length() < 1e-3f; };
                    // The first match wins, so an anchor lying exactly on the body reads as "a".
                    // Without an anchor that test is skipped.
                    const char* where = anchor && near(anchor->transform()->position()) ? "a"
                                        : near(bodyAt)                                 ? "b"
                                        : near(startPos[i])                            ? "p"
                                                                                       : "m";
                    seen.push_back({t, std::string(e.key) + "@" + where});
                }
                e.was = now;
            }
            Frames(1);
        }
        return seen;
    }
};

TEST_F(AnimClasses, EachClassPlaysItsChargeAndLaunchInOrderWithItsWaits) {
    // Each case builds its own pair of fighters, so no animation or effect carries over from the
    // case before.
    for (const AnimCase& c : kCases) {
        SCOPED_TRACE(Name(c.hero) + " skill " + std::to_string(c.skill));
        UseAnim(c.hero);
        Build();
        AnimControllerV3& a = *Body(p1)->animCtrl;
        // The fighter rests between skills, so each routine starts from the idle pose.
        std::vector<Shown> seen = Watch(a, c.skill, 3.6f);
        // Stops here on a missing or extra step; the loop below only checks that each step seen
        // was expected, not that each expected one was seen.
        ASSERT_EQ(seen.size(), c.want.size());
        // A step may match any expected entry of the same name and time, not just the one at its
        // index. Watch notes the animation before the effects within a frame, so kBase2, which
        // lists E2 before B2, is seen as B2 then E2.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            // Each step runs in the first frame at or after its time (a chain of waits may add one).
            bool sameMoment = std::any_of(c.want.begin(), c.want.end(), [&](const Shown& w) {
                return w.what == seen[i].what && seen[i].at >= w.at - 1e-4f && seen[i].at < w.at + 2 * kFrame + 1e-4f;
            });
            EXPECT_TRUE(sameMoment) << seen[i].what << " at " << seen[i].at;
        }
        // Both bodies and both fighters must go before the next Build, or the old pair would stay
        // in the arena beside the new one.
        ae::DestroyImmediate(Body(p1)->gameObject());
        ae::DestroyImmediate(Body(p2)->gameObject());
        ae::DestroyImmediate(p1->gameObject());
        ae::DestroyImmediate(p2->gameObject());
        Frames(1);
    }
}

// The table's "m" says only that the effect was moved; this checks where to, for both facings.
TEST_F(AnimClasses, HeroesTwentyAndEightyPlaceTheHiddenEffectByTheFacingWhenItPlays) {
    for (int hero : {20, 80}) {
        for (bool facesRight : {true, false}) {
            SCOPED_TRACE(Name(hero) + (facesRight ? " facing right" : " facing left"));
            UseAnim(hero);
            enemyPos = {facesRight ? 8.f : -16.f, 5};  // the player turns toward it
            Build();
            // Lets the player turn before the routine starts; the assertion makes sure the facing
            // is the one meant.
            Frames(5);
            ASSERT_EQ(p1->inputFlip, facesRight);
            AnimControllerV3& a = *Body(p1)->animCtrl;
            ae::ParticleSystem* hidden = a.extras.Effect("effSkill3_Hidden");
            a.StartCoroutine(a.LaunchSkill3Coroutine());
            // The effect is due 0.15 s before the launch, at 1.05 s, well within the 120 frames.
            FramesUntil([&] { return hidden->isPlaying(); }, 120);
            // The place is relative to the effect's parent and only x is mirrored: -2 facing
            // right, 2 facing left, with y at 2.5 for both.
            EXPECT_EQ(hidden->transform()->localPosition, (ae::Vec2{facesRight ? -2.f : 2.f, 2.5f}));
            ae::DestroyImmediate(Body(p1)->gameObject());
            ae::DestroyImmediate(Body(p2)->gameObject());
            ae::DestroyImmediate(p1->gameObject());
            ae::DestroyImmediate(p2->gameObject());
            Frames(1);
        }
    }
}

TEST_F(AnimClasses, AnAssetWithoutARequiredEffectIsLoggedAndTheRoutineStillLaunches) {
    UseAnim(19);
    // Takes away both extra effects, including the hidden one that hero 19's skill 3 plays before
    // its launch.
    playerJson["extras"].erase("effects");
    // Made before Build, so that it catches what is logged while the fighters are set up.
    LogCapture log;
    Build();
    EXPECT_TRUE(log.HasContaining("Hero19_AnimV3"));
    AnimControllerV3& a = *Body(p1)->animCtrl;
    std::vector<Shown> seen = Watch(a, 3, 3.0f);
    ASSERT_GE(seen.size(), 2u);
    // With the hidden effect gone, L3 moves up from third place to second, right after the buff.
    EXPECT_EQ(seen[1].what, "L3");
}

}  // namespace
