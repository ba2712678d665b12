// Skill objects land in real fights: after a seeded stretch of play (the bot on the player's side,
// the computer on the other), the player casts the skill as a player does (full Ki, the skill's
// button), and the object the skill puts out meets the opponent wherever the fight, the blow or
// the flurry before it had taken the opponent, and its own hits are taken.
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "battle/fighter/camera_ctrl.h"
#include "battle/fighter/skill_v3.h"
#include "engine/input/virtual_input.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

// What one cast in a fight came to.
struct Landing {
    bool cast = false;
    bool spawned = false;  // the skill put out its object
    bool met = false;      // the object touched the opponent
    bool inside = true;    // the opponent stayed between the walls
    int hits = 0;          // frames in which the opponent lost HP, from the touch on (taken or blocked)
    float apart = 0;       // the fighters' distance when the object came out
};

class SkillLanding : public BattleTest {
protected:
    // A fight of hero against enemyHero seeded by seed: some seconds of play, the cast, then six
    // seconds watched.
    Landing CastInFight(int hero, int enemyHero, int skill, std::uint64_t seed) {
        Landing out;
        NewWorld(seed);
        Fight(EntityBattleInfo(GameMode::Versus, hero, enemyHero, LevelOfDifficult::Normal));
        if (FramesUntil([&] { return gp->gameLaunching && player()->ready; }, 600) >= 600) return out;
        // Nobody is knocked out before the watch is over.
        player()->ResetHp(1e5f, 1e5f);
        enemy()->ResetHp(1e5f, 1e5f);
        BattleBot* bot = BattleBot::Attach(seed);
        Frames(120 + static_cast<int>((seed * 7919) % 900));
        bot->SetEnabled(false);
        auto casting = [&] { return skill == 2 ? player()->inputSkill2State != Skill2State::NONE : player()->inputSkill3; };
        int tries = 0;
        FramesUntil([&] {
            if (casting()) return true;
            if (tries++ % 10 == 0) {
                player()->ResetKi(player()->maxKi, player()->maxKi);
                ae::VirtualInput::Current().scripted().Tap(skill == 2 ? "BtnSkill2" : "BtnSkill3");
            }
            return false;
        }, 60 * 6);
        out.cast = casting();
        if (!out.cast) return out;

        // The skill's own objects (a shot of skill 1 still in flight is not one).
        const std::string slot = skill == 2 ? ".skill2Pbs" : ".skill3Pbs";
        CoreControllerV3* me = player()->coreCtrl.get();
        std::vector<ae::Ref<SkillV3>> objects;
        const CameraCtrl& cc = *CameraCtrl::Instance;
        auto where = [](const InputControllerV3* c) { return c->coreCtrl->transform()->position(); };
        for (int f = 0; f < 60 * 6; ++f) {
            const float before = enemy()->hp();
            world->Step(kFrame);
            for (const auto& s : me->activeSkillList()) {
                const std::string& name = s->gameObject()->name;
                if (name.size() < slot.size() || name.compare(name.size() - slot.size(), slot.size(), slot) != 0) continue;
                bool seen = false;
                for (const auto& o : objects) seen |= o.get() == s.get();
                if (seen) continue;
                objects.emplace_back(s.get());
                if (objects.size() == 1) out.apart = (where(enemy()) - where(player())).Length();
            }
            if (!out.met)
                for (const auto& o : objects) out.met |= o && o->collided();
            if (out.met && enemy()->hp() < before) ++out.hits;
            float x = where(enemy()).x;
            out.inside &= x > cc.borderLeftTrans->transform()->position().x && x < cc.borderRightTrans->transform()->position().x;
        }
        out.spawned = !objects.empty();
        return out;
    }
};

// Opponents of every kind: base, flying, beam and transforming heroes.
constexpr int kEnemies[] = {8, 2, 12, 5, 40, 17, 63, 21};

// Hero 32's blow knocks the opponent some 28 units away, off a wall and back, or not at all when
// it blocks; the blast that follows reaches it wherever it is and its four light hits and the
// finisher are taken.
TEST_F(SkillLanding, HeroThirtyTwosUltimateLandsItsSeriesInEveryFight) {
    int casts = 0, landed = 0;
    float farthest = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Landing l = CastInFight(32, kEnemies[seed % 8], 3, 100 + seed);
        ASSERT_TRUE(l.cast) << "the ultimate was never cast";
        ++casts;
        ASSERT_TRUE(l.spawned);
        farthest = std::max(farthest, l.apart);
        if (!l.inside) continue;
        EXPECT_TRUE(l.met) << "the blast missed the opponent " << l.apart << " units away";
        EXPECT_GE(l.hits, 5) << "the series did not land whole";
        landed += l.met && l.hits >= 5;
    }
    std::printf("hero 32's ultimate: the series landed in %d of %d fights; the opponent up to %.1f units away\n", landed,
                casts, farthest);
    EXPECT_GT(farthest, 20.f) << "no fight knocked the opponent far";
}

struct FightCase {
    int hero, skill;
};

void PrintTo(const FightCase& c, std::ostream* os) { *os << "hero " << c.hero << " skill " << c.skill; }

class SkillLandingInFights : public SkillLanding, public ::testing::WithParamInterface<FightCase> {};

// The objects that stay where they are put out, or grow there: every one meets the opponent, near
// or at the far side of the arena. (A cast cut short by a hit during its charge puts out none.)
TEST_P(SkillLandingInFights, EveryObjectPutOutMeetsTheOpponent) {
    const FightCase& k = GetParam();
    int spawned = 0, met = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Landing l = CastInFight(k.hero, kEnemies[seed % 8], k.skill, 100 + seed);
        if (!l.spawned) continue;
        ++spawned;
        EXPECT_TRUE(l.met) << "the object missed the opponent " << l.apart << " units away";
        met += l.met;
    }
    std::printf("hero %d skill %d: %d of %d objects met the opponent\n", k.hero, k.skill, met, spawned);
    EXPECT_GE(spawned, 10);
}

INSTANTIATE_TEST_SUITE_P(Staying, SkillLandingInFights,
                         ::testing::Values(FightCase{29, 2}, FightCase{30, 3}, FightCase{20, 3}, FightCase{33, 3},
                                           FightCase{30, 2}, FightCase{22, 3}, FightCase{14, 2}, FightCase{62, 3}),
                         [](const ::testing::TestParamInfo<FightCase>& i) {
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

}  // namespace
}  // namespace battle_test
