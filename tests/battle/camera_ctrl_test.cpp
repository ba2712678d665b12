// The battle camera: arena bounds and walls by aspect ratio, close-ups, shakes and target swaps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/fighter/camera_ctrl.h"
#include "battle/scene/gpui_ctrl.h"
#include "engine/device/screen.h"

namespace {

// One frame at 60 a second. SetUp also makes it the fixed time step, so 15 frames are 0.25 s and
// 45 frames are the 0.75 s of a zoom.
constexpr float kDt = 1.f / 60.f;

// Builds a small battle scene by hand: a main camera with rig and shake, a second camera for
// close-ups, two walls, a wind effect, the HUD with its controls camera, and two bare objects as
// fighters. The tests call the controller directly, step the world where time matters, and read
// the result from the cameras, rigs and walls.
class CameraCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size must be known before the first step, because Init takes the aspect ratio
        // from it there.
        ae::Screen::SetSize(1280, 720);
        world.time.fixedDeltaTime = kDt;
        auto* mainObj = ae::GameObject::Create("MainCamera");
        mainCam = mainObj->AddComponent<ae::Camera>();
        mainCam->orthographicSize = 8;
        mainRig = mainObj->AddComponent<ae::CameraRig>();
        // Top 12 and bottom -4 span 16 units, twice the camera size of 8. Init must leave them
        // alone and work out only left and right.
        mainRig->bounds.top = 12;
        mainRig->bounds.bottom = -4;
        shake = mainObj->AddComponent<ae::CameraShake>();
        auto* secondObj = ae::GameObject::Create("SecondCamera");
        secondCam = secondObj->AddComponent<ae::Camera>();
        secondCam->orthographicSize = 10;
        // The resting depth of the close-up camera. A close-up raises it to 10 and its end must
        // bring back -10.
        secondCam->depth = -10;
        secondRig = secondObj->AddComponent<ae::CameraRig>();
        wallL = ae::GameObject::Create("BorderLeft");
        // The walls start at 30 units, which no tested screen shape gives, so a wall that Init
        // failed to move shows up. The height of 3 must survive the move.
        wallL->transform()->SetPosition({-30, 3});
        wallR = ae::GameObject::Create("BorderRight");
        wallR->transform()->SetPosition({30, 3});
        windy = ae::GameObject::Create("Windy")->AddComponent<ae::ParticleSystem>();
        windy->gameObject()->SetActive(false);
        auto* uiObj = ae::GameObject::Create("GPUI");
        ui = uiObj->AddComponent<GPUICtrl>();
        auto* btnObj = ae::GameObject::Create("ControlsCamera");
        ui->btnCamera = btnObj->AddComponent<ae::Camera>();
        ui->btnCamera->depth = 10;
        // The references are wired in before the first step, since Init already moves the walls
        // and sets the bounds of the main rig.
        ctrl = ae::GameObject::Create("CameraCtrl")->AddComponentInit<CameraCtrl>([&](CameraCtrl& c) {
            c.camera = mainCam;
            c.secondCamera = secondCam;
            c.mainRig = mainRig;
            c.secondRig = secondRig;
            c.windyEff = windy;
            c.borderLeftTrans = wallL;
            c.borderRightTrans = wallR;
        });
        // The controller itself is the resting target, or anchor, of the second rig. A normal
        // close-up replaces it with a fighter and puts it back at the end.
        secondRig->AddCameraTarget(ctrl->transform());
        a = Fighter("A", {-5, 2});
        b = Fighter("B", {6, 4});
        world.Step(kDt);  // start: Init
    }
    // The screen size is static and outlives the fixture, so a test that changed it would
    // otherwise pass its aspect ratio on to the next one.
    void TearDown() override { ae::Screen::SetSize(1280, 720); }

    ae::GameObject* Fighter(const std::string& name, ae::Vec2 pos) {
        auto* go = ae::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Lists the live targets in rig order. Entries whose object is gone are skipped, so an empty
    // result means that nothing is followed, even if the rig still holds a dead entry.
    std::vector<ae::GameObject*> Followed(ae::CameraRig* rig) {
        std::vector<ae::GameObject*> out;
        for (auto& t : rig->targets())
            if (t.target) out.push_back(t.target.get());
        return out;
    }
    // Reads through the HUD pointer, so it must not be called once a test has destroyed the HUD.
    float controlsDepth() const { return ui->btnCamera->depth; }

    ae::World world;
    ae::Camera* mainCam = nullptr;
    ae::CameraRig* mainRig = nullptr;
    ae::CameraShake* shake = nullptr;
    ae::Camera* secondCam = nullptr;
    ae::CameraRig* secondRig = nullptr;
    ae::GameObject* wallL = nullptr;
    ae::GameObject* wallR = nullptr;
    ae::ParticleSystem* windy = nullptr;
    GPUICtrl* ui = nullptr;
    CameraCtrl* ctrl = nullptr;
    ae::GameObject* a = nullptr;
    ae::GameObject* b = nullptr;
};

TEST_F(CameraCtrlTest, StartFitsTheArenaToTheScreen) {
    EXPECT_EQ(CameraCtrl::Instance.get(), ctrl);
    // 1280 by 720 is 1.778, and 1.778 x 21.2 - 0.5 gives 37.19.
    EXPECT_NEAR(wallR->transform()->position().x, 37.19f, 0.005f);
    EXPECT_NEAR(wallL->transform()->position().x, -37.19f, 0.005f);
    EXPECT_FLOAT_EQ(wallL->transform()->position().y, 3);
    EXPECT_NEAR(mainRig->bounds.right, 16.f / 9.f * 16 * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mainRig->bounds.left, -mainRig->bounds.right);
    EXPECT_FLOAT_EQ(mainRig->bounds.top, 12);
    EXPECT_FLOAT_EQ(mainRig->bounds.bottom, -4);
}

TEST_F(CameraCtrlTest, WallsAndBoundsFollowTheAspectRatioWithStrictThresholds) {
    struct Case {
        int w, h;
        float offset;  // from the screen's edge
    };
    const Case cases[] = {
        {1024, 768, 0.5f},   // 4:3
        {1280, 720, 0.5f},   // 16:9
        {1900, 1000, 0.5f},  // exactly 1.9
        {1901, 1000, 1.0f},  // just above 1.9
        {2000, 1000, 1.0f},  // 2:1
        {2100, 1000, 1.0f},  // exactly 2.1
        {2101, 1000, 1.5f},  // just above 2.1
        {2340, 1080, 1.5f},  // 19.5:9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ae::Screen::SetSize(c.w, c.h);
        // Init runs again on the same walls, so each position must come from the current aspect
        // ratio alone and not build on the row before.
        ctrl->Init();
        float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_FLOAT_EQ(CameraCtrl::WallOffset(aspect), c.offset);
        // For 1024 by 768 this is 1.333 x 21.2 - 0.5 = 27.77, while the camera bound below is
        // 1.333 x 8 = 10.67.
        float x = aspect * 21.2f - c.offset;
        EXPECT_NEAR(wallR->transform()->position().x, x, 1e-4f);
        EXPECT_NEAR(wallL->transform()->position().x, -x, 1e-4f);
        EXPECT_FLOAT_EQ(wallR->transform()->position().y, 3);
        EXPECT_NEAR(mainRig->bounds.right, aspect * 8, 1e-4f);
        EXPECT_FLOAT_EQ(mainRig->bounds.left, -mainRig->bounds.right);
    }
    // The worked examples: 2:1 at 41.4, 19.5:9 at 44.43.
    ae::Screen::SetSize(2000, 1000);
    ctrl->Init();
    EXPECT_NEAR(wallR->transform()->position().x, 41.4f, 1e-4f);
    ae::Screen::SetSize(2340, 1080);
    ctrl->Init();
    EXPECT_NEAR(wallR->transform()->position().x, 44.43f, 0.005f);
}

TEST_F(CameraCtrlTest, CloseUpHidesTheControlsAndZoomsToTheFocusSize) {
    ctrl->FocusMe(a->transform());
    EXPECT_EQ(Followed(secondRig), std::vector<ae::GameObject*>{a});
    EXPECT_FLOAT_EQ(secondCam->depth, 10);
    EXPECT_FLOAT_EQ(secondCam->orthographicSize, 10);
    EXPECT_TRUE(windy->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(controlsDepth(), -100);
    // A linear zoom from 10 toward 5 over 0.75 s.
    Frames(15);
    // After 15 frames, a third of the zoom is done: 10 - 5 x 0.25 / 0.75 = 8.33.
    EXPECT_NEAR(secondCam->orthographicSize, 10 - 5 * (15 * kDt) / 0.75f, 1e-3f);
    EXPECT_NEAR(secondCam->transform()->position().x, -5, 1e-3f);  // on the fighter
    float last = secondCam->orthographicSize;
    // These 35 frames bring the total to 50, five more than the zoom needs, and the size may never
    // grow on the way.
    for (int i = 0; i < 35; ++i) {
        Frames(1);
        EXPECT_LE(secondCam->orthographicSize, last);
        last = secondCam->orthographicSize;
    }
    EXPECT_GE(last, 5.f);
    // The zoom need not land exactly on 5. Its last write may fall short by one frame's step, 5 /
    // 60 / 0.75 = 0.11.
    EXPECT_LE(last, 5.f + 5 * kDt / 0.75f + 1e-3f);
    secondCam->orthographicSize = 7;  // the zoom is over: nothing writes any more
    Frames(2);
    EXPECT_FLOAT_EQ(secondCam->orthographicSize, 7);

    ctrl->EndFocusMe(a->transform());
    EXPECT_FALSE(windy->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(controlsDepth(), 10);
    EXPECT_FLOAT_EQ(secondCam->depth, -10);
    // The size was just set to 7 by hand, so 10 here shows that the end of a close-up restores the
    // starting size rather than keeping the current one.
    EXPECT_FLOAT_EQ(secondCam->orthographicSize, 10);
    EXPECT_EQ(Followed(secondRig), std::vector<ae::GameObject*>{ctrl->gameObject()});
}

TEST_F(CameraCtrlTest, CloseUpsWorkWithoutTheHud) {
    ae::DestroyImmediate(ui->gameObject());
    Frames(1);
    // Guards the premise: with the instance still set, the calls below would not exercise the path
    // without a HUD.
    ASSERT_FALSE(GPUICtrl::Instance);
    ctrl->FocusMe(b->transform());
    Frames(10);
    EXPECT_TRUE(windy->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(secondCam->depth, 10);
    ctrl->EndFocusMe(b->transform());
    EXPECT_FALSE(windy->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(secondCam->depth, -10);
}

TEST_F(CameraCtrlTest, KnockOutCloseUpZoomsFromTheMainSizeAndLeavesTheControls) {
    // Unlike FocusMe, this starts at the main camera's size and touches neither the wind nor the
    // controls.
    ctrl->FocusMeAtEndGame(a->transform());
    EXPECT_FLOAT_EQ(secondCam->depth, 10);
    EXPECT_FLOAT_EQ(secondCam->orthographicSize, 8);  // the main camera's size
    EXPECT_FALSE(windy->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(controlsDepth(), 10);
    Frames(15);
    // The target size is again 5, so the way is 3 units: 8 - 3 x 0.25 / 0.75 = 7.
    EXPECT_NEAR(secondCam->orthographicSize, 8 - 3 * (15 * kDt) / 0.75f, 1e-3f);
    ctrl->EndFocusMeAtEndGame(a->transform());
    EXPECT_FLOAT_EQ(secondCam->depth, -10);
    EXPECT_TRUE(Followed(secondRig).empty());  // the anchor is not taken back
    // A second knock-out close-up must also work from a rig left empty by the first, and follow
    // only the new fighter.
    ctrl->FocusMeAtEndGame(b->transform());
    EXPECT_EQ(Followed(secondRig), std::vector<ae::GameObject*>{b});
    EXPECT_FLOAT_EQ(controlsDepth(), 10);
}

TEST_F(CameraCtrlTest, ShakesPlayTheirPresetsByName) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* preset;  // nullptr: no shake
    };
    const Case cases[] = {
        {"hit", [&] { ctrl->CameraShakeHit(); }, "AttackHit"},
        {"skill hit", [&] { ctrl->CameraShakeSkillHit(); }, "SkillHit"},
        {"transform", [&] { ctrl->CameraShakeTransform(); }, "Transform"},
        {"skill buff", [&] { ctrl->CameraShakeSkillBuff(); }, "Skill3Buff"},
        {"named", [&] { ctrl->CameraShakeSkillLaunch("OrbLaunch"); }, "OrbLaunch"},
        {"ultimate start", [&] { ctrl->CameraShakeSkillLaunch(); }, nullptr},
    };
    const auto builtIn = ae::CameraShake::BuiltInPresets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A shake left running by the previous row would make this one pass without its own call.
        shake->StopShaking();
        shake->presets = builtIn;
        c.call();
        EXPECT_EQ(shake->isShaking(), c.preset != nullptr);
        if (!c.preset) continue;
        // Without that one preset the same call shakes nothing: it is the preset it names.
        shake->StopShaking();
        shake->presets.erase(c.preset);
        c.call();
        EXPECT_FALSE(shake->isShaking());
    }
    shake->presets = builtIn;
    shake->StopShaking();
    ctrl->CameraShakeHit();
    // The shake reaches the camera's offset only when the world steps, so one frame has to run
    // first.
    Frames(1);
    EXPECT_NE(mainCam->shakeOffset, (ae::Vec2{0, 0}));
}

TEST_F(CameraCtrlTest, TransformationSwapsTheFollowedBodyInBothRigs) {
    mainRig->AddCameraTarget(a->transform(), 1, 1, 0);
    // Uneven influence and an offset make this entry recognisable, so the swap can be seen to
    // change the body and keep the settings.
    mainRig->AddCameraTarget(b->transform(), 0.5f, 1, 0, {0, 1});
    ctrl->FocusMe(b->transform());
    ae::GameObject* form = Fighter("B2", {6, 4});
    // The swap must come before the old body is destroyed. Otherwise its entry would drop out of
    // the rigs and leave nothing to point at the new form.
    ctrl->SwapTarget(b->transform(), form->transform());
    ae::DestroyImmediate(b);
    Frames(3);
    ASSERT_EQ(mainRig->targets().size(), 2u);
    EXPECT_EQ(mainRig->targets()[0].target.get(), a);
    const ae::CameraTarget& t = mainRig->targets()[1];
    EXPECT_EQ(t.target.get(), form);
    EXPECT_FLOAT_EQ(t.horizontalInfluence, 0.5f);
    EXPECT_FLOAT_EQ(t.verticalInfluence, 1);
    EXPECT_EQ(t.offset, (ae::Vec2{0, 1}));
    EXPECT_EQ(Followed(secondRig), std::vector<ae::GameObject*>{form});
    // The close-up began on the old body but is ended with the new one, which is what the rig
    // follows after the swap.
    ctrl->EndFocusMe(form->transform());
    EXPECT_EQ(Followed(secondRig), std::vector<ae::GameObject*>{ctrl->gameObject()});
}

TEST_F(CameraCtrlTest, ABodyDestroyedDuringItsCloseUpDropsOut) {
    ctrl->FocusMe(a->transform());
    // Taken while the fighter still exists, because the object cannot be asked for its transform
    // once it is freed.
    ae::Transform* old = a->transform();
    ae::DestroyImmediate(a);
    Frames(3);  // freed at the end of the frame
    EXPECT_TRUE(Followed(secondRig).empty());
    // The end of the close-up with the stale placement only compares it.
    ctrl->EndFocusMe(old);
    // The anchor comes back even though the followed entry had already dropped out, so the second
    // camera is not left without a target.
    EXPECT_EQ(Followed(secondRig), std::vector<ae::GameObject*>{ctrl->gameObject()});
    EXPECT_FLOAT_EQ(secondCam->depth, -10);
}

}  // namespace
