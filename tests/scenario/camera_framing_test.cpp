// The battle camera keeps both fighters in view while a charged skill or an ultimate knocks the
// opponent far across the arena, and through a whole fight; the fighters stay between the walls.
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/fighter/camera_ctrl.h"
#include "battle/scene/arena_backdrop.h"
#include "battle/scene/battle_scene.h"
#include "engine/core/log.h"
#include "engine/input/virtual_input.h"
#include "scenario/battle_fixture.h"

namespace battle_test {
namespace {

// About half a fighter's drawn size: a fighter whose middle is this far inside the view is seen.
constexpr ae::Vec2 kBodyHalf{1.f, 1.5f};

class CameraFraming : public BattleTest {
protected:
    // Why a fighter is not seen whole by the main camera, or empty when it is.
    static std::string OutOfView(const char* who, const InputControllerV3* c, const ae::Camera& cam) {
        if (!c->coreCtrl) return {};
        ae::Vec2 p = c->coreCtrl->transform()->position(), at = cam.center();
        float halfH = cam.orthographicSize, halfW = halfH * cam.aspect();
        if (std::abs(p.x - at.x) + kBodyHalf.x <= halfW && std::abs(p.y - at.y) + kBodyHalf.y <= halfH) return {};
        return ae::Str(who, " at (", p.x, ", ", p.y, ") outside the view centred on (", at.x, ", ", at.y, ") of ",
                       2 * halfW, " x ", 2 * halfH);
    }
    static std::string OutsideWalls(const char* who, const InputControllerV3* c, const CameraCtrl& cc) {
        if (!c->coreCtrl) return {};
        float x = c->coreCtrl->transform()->position().x;
        float left = cc.borderLeftTrans->transform()->position().x, right = cc.borderRightTrans->transform()->position().x;
        if (x > left && x < right) return {};
        return ae::Str(who, " at x = ", x, " beyond the walls at ", left, " and ", right);
    }
    // Every frame: both fighters in the main camera's view and between the walls; the first fault.
    std::string Check() const {
        const CameraCtrl& cc = *CameraCtrl::Instance;
        for (const std::string& why : {OutOfView("the player", player(), *cc.camera), OutOfView("the opponent", enemy(), *cc.camera),
                                       OutsideWalls("the player", player(), cc), OutsideWalls("the opponent", enemy(), cc)})
            if (!why.empty()) return why;
        return {};
    }
    // A fight of hero against hero 8 until the player casts the skill as a player does (full Ki,
    // the skill's button); false when it was never cast.
    bool Cast(int hero, int skill) {
        NewWorld(7);
        Fight(EntityBattleInfo(GameMode::Versus, hero, 8, LevelOfDifficult::Normal));
        FramesUntil([&] { return gp->gameLaunching && player()->ready; }, 600);
        Frames(30);
        auto casting = [&] { return skill == 2 ? player()->inputSkill2State != Skill2State::NONE : player()->inputSkill3; };
        int tries = 0;
        FramesUntil([&] {
            if (casting()) return true;
            if (tries++ % 10 == 0) {
                player()->ResetKi(player()->maxKi, player()->maxKi);
                ae::VirtualInput::Current().scripted().Tap(skill == 2 ? "BtnSkill2" : "BtnSkill3");
            }
            return false;
        }, 120);
        return casting();
    }
};

struct CastCase {
    int hero, skill;
};

class CastFraming : public CameraFraming, public ::testing::WithParamInterface<CastCase> {};

// The player casts, as a player does (full Ki, the skill's button), then the next 4.5 s are watched.
TEST_P(CastFraming, BothFightersStayInViewAfterTheCast) {
    const CastCase& k = GetParam();
    ASSERT_TRUE(Cast(k.hero, k.skill)) << "the skill was never cast";
    const float hp = enemy()->hp();
    float farthest = 0;
    for (int f = 0; f < 270; ++f) {
        world->Step(kFrame);
        farthest = std::max(farthest, std::abs(Trace().ex - Trace().px));
        std::string why = Check();
        ASSERT_TRUE(why.empty()) << why << ", " << f << " frames after the cast";
    }
    EXPECT_LT(enemy()->hp(), hp) << "the skill never hit";
    EXPECT_GT(farthest, 26.f) << "the fighters never came farther apart than one close view: " << farthest;
}

INSTANTIATE_TEST_SUITE_P(StrongKnockBacks, CastFraming,
                         ::testing::Values(CastCase{6, 2}, CastCase{3, 2}, CastCase{75, 2}, CastCase{31, 2}, CastCase{6, 3}, CastCase{5, 3},
                                           CastCase{14, 2}, CastCase{22, 2}),
                         [](const ::testing::TestParamInfo<CastCase>& i) {
                             return "Hero" + std::to_string(i.param.hero) + "Skill" + std::to_string(i.param.skill);
                         });

// Widened for a long knock-back, the view opens downward: the ground line keeps the height on
// screen it had in the close view (the fighters stay above the on-screen controls), and the view
// never reaches below the ground the arena draws.
TEST_F(CameraFraming, AWidenedViewKeepsTheGroundWhereTheCloseViewHadIt) {
    ASSERT_TRUE(Cast(6, 2)) << "the skill was never cast";
    const ae::Camera& cam = *CameraCtrl::Instance->camera;
    ASSERT_FLOAT_EQ(cam.orthographicSize, BattleArena::kMainCameraSize) << "the close view before the knock-back";
    // Share of the screen's height above the ground line (y = 0).
    auto groundLine = [&] { return (cam.center().y + cam.orthographicSize) / (2 * cam.orthographicSize); };
    const float closeView = groundLine();
    float widest = 0;
    for (int f = 0; f < 270; ++f) {
        world->Step(kFrame);
        const float size = cam.orthographicSize;
        widest = std::max(widest, size);
        ASSERT_GE(cam.center().y - size, -ArenaBackdrop::kGroundDepth) << "below the drawn ground, " << f << " frames after the cast";
        if (size > BattleArena::kMainCameraSize * 1.05f) {
            ASSERT_NEAR(groundLine(), closeView, 0.02f) << "view of size " << size << ", " << f << " frames after the cast";
        }
    }
    EXPECT_GT(widest, BattleArena::kMainCameraSize * 1.3f) << "the view never widened";

    // The widest view: both fighters held on the ground by the walls.
    for (int f = 0; f < 30; ++f) {
        player()->coreCtrl->transform()->SetPosition({-35, BattleArena::kStandY});
        enemy()->coreCtrl->transform()->SetPosition({35, BattleArena::kStandY});
        world->Step(kFrame);
        ASSERT_GE(cam.center().y - cam.orthographicSize, -ArenaBackdrop::kGroundDepth) << "below the drawn ground at its widest";
    }
    EXPECT_GT(cam.orthographicSize, 21.f) << "the view did not open to the whole arena";
    EXPECT_NEAR(groundLine(), closeView, 0.02f);
}

// Far apart up and down, one fighter on the ground and one high up: the view widens and moves so
// that neither is under the HUD's top bars nor among the on-screen controls, as far as the arena's
// height lets it; beyond that, both give up the same share.
TEST_F(CameraFraming, FightersFarApartUpAndDownStayClearOfTheHudAndTheControls) {
    struct Case {
        float x, high;  // the flier's side and height; the other stands on the ground across the arena
    } cases[] = {{20, 8}, {30, 12}, {-30, 16}, {25, 18}, {30, 24}, {-20, 30.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "flier at (" << k.x << ", " << k.high << ")");
        NewWorld(9);
        Fight(EntityBattleInfo(GameMode::Versus, 6, 5, LevelOfDifficult::Normal));
        FramesUntil([&] { return gp->gameLaunching; }, 600);
        player()->SetEnabled(false);
        enemy()->SetEnabled(false);
        const ae::Camera& cam = *CameraCtrl::Instance->camera;
        for (int f = 0; f < 90; ++f) {
            enemy()->coreCtrl->transform()->SetPosition({k.x, k.high});
            player()->coreCtrl->transform()->SetPosition({-k.x, BattleArena::kStandY});
            world->Step(kFrame);
        }
        // Shares of the screen's height from its top: the flier's head and marker, the other's feet.
        auto share = [&](float y) { return (cam.center().y + cam.orthographicSize - y) / (2 * cam.orthographicSize); };
        float head = share(k.high + BattleArena::kBodyAbove), feet = share(0);
        float room = 1 - BattleArena::kHudTopShare - BattleArena::kControlsShare;
        if (k.high + BattleArena::kBodyAbove <= 2 * cam.orthographicSize * room) {
            EXPECT_GE(head, BattleArena::kHudTopShare - 0.005f);
            EXPECT_LE(feet, 1 - BattleArena::kControlsShare + 0.005f);
        } else {
            // Too far apart for the arena: the view is at its widest and both fall short alike.
            EXPECT_NEAR(BattleArena::kHudTopShare - head, feet - (1 - BattleArena::kControlsShare), 0.01f);
        }
        EXPECT_GT(head, 0.f);
        EXPECT_LT(feet, 1.f);
        EXPECT_TRUE(Check().empty()) << Check();
    }
}

// A minute of a whole fight, the bot on the player's side: dashes, combos, flights and skills.
TEST_F(CameraFraming, BothFightersStayInViewThroughAFight) {
    NewWorld(21);
    Fight(EntityBattleInfo(GameMode::Versus, 6, 5, LevelOfDifficult::Hard));
    BattleBot::Attach(22);
    FramesUntil([&] { return gp->gameLaunching; }, 600);
    float farthest = 0;
    for (int f = 0; f < 60 * 60 && !Ended(); ++f) {
        world->Step(kFrame);
        farthest = std::max(farthest, std::abs(Trace().ex - Trace().px));
        std::string why = Check();
        ASSERT_TRUE(why.empty()) << why << ", frame " << f;
    }
    EXPECT_GT(farthest, 26.f) << "the fighters never came farther apart than one close view";
}

}  // namespace
}  // namespace battle_test
