// Ki-gated buttons: dimming by the player's Ki in the normal mode only, the press scale, and the
// warning for a tap on a dimmed button.
#include <string>
#include <vector>

#include "hud_fixture.h"

namespace {

using hud::Hud;

const ae::Color kLook = ae::Color::RGB(200, 120, 255, 210);

class HudButtons : public Hud {
protected:
    // An on-screen button with a Ki gate, started like the scene's buttons.
    BtnEffectV3* Gate(float threshold, const std::string& name = "BtnSkill2") {
        auto* go = ae::GameObject::Create(name);
        go->layer = ae::Layers::kUI;
        button = go->AddComponentInit<ae::VirtualButton>([&](ae::VirtualButton& v) {
            v.camera = btnCamera;
            v.normalColor = kLook;
            v.pressedColor = ae::Color::White();
        });
        BtnEffectV3* fx = AddBtnEffect(button, threshold);
        Frames(1);
        return fx;
    }
    int Alpha(ae::Color c) const { return static_cast<int>(std::lround(c.a * 255)); }
    void ExpectLook(bool available) {
        EXPECT_EQ(Alpha(button->normalColor), available ? 255 : BtnEffectV3::kDimmedAlpha);
        EXPECT_EQ(button->pressedColor, button->normalColor);
        EXPECT_EQ(button->shownColor(), button->normalColor);  // applied
        // The colour channels are kept.
        EXPECT_FLOAT_EQ(button->normalColor.r, kLook.r);
        EXPECT_FLOAT_EQ(button->normalColor.b, kLook.b);
    }
    ae::VirtualButton* button = nullptr;
};

// In the normal mode a threshold of 100 dims below 100 and is available from 100 on.
TEST_F(HudButtons, DimBelowTheThresholdAndComeBackAtIt) {
    BtnEffectV3* fx = Gate(100);
    EXPECT_TRUE(fx->btnStatus);  // available until the first Ki notification
    struct Step {
        float ki;
        bool available;
    };
    // Enough Ki at first leaves the scene's colours as they are.
    p1->SetCurrentKi(150);
    EXPECT_TRUE(fx->btnStatus);
    EXPECT_EQ(button->normalColor, kLook);
    EXPECT_EQ(button->pressedColor, ae::Color::White());

    const std::vector<Step> steps = {{99.9f, false}, {20, false}, {100, true},    {200, true},
                                     {0, false},     {100, true}, {99.99f, false}, {180, true}};
    for (const Step& s : steps) {
        p1->SetCurrentKi(s.ki);
        EXPECT_EQ(fx->btnStatus, s.available) << "Ki " << s.ki;
        EXPECT_EQ(fx->IsActiveBtn(), s.available);
        ExpectLook(s.available);
    }
}

TEST_F(HudButtons, OutsideTheNormalModeEveryKiChangeMakesThemAvailable) {
    BtnEffectV3* fx = Gate(180);
    p1->SetCurrentKi(50);
    ASSERT_FALSE(fx->btnStatus);
    for (GameplayMode mode : {GameplayMode::Dev, GameplayMode::Demo}) {
        gp->gameDevMode = GameplayMode::Normal;
        p1->SetCurrentKi(40);
        ASSERT_FALSE(fx->btnStatus);
        gp->gameDevMode = mode;
        p1->SetCurrentKi(10);
        EXPECT_TRUE(fx->btnStatus);
        ExpectLook(true);
    }
}

TEST_F(HudButtons, WithoutAThresholdTheyNeverDimNorListen) {
    const std::size_t before = p1->onKiChange.Count();
    for (float threshold : {0.f, -5.f}) {
        BtnEffectV3* fx = Gate(threshold, "BtnAttack");
        p1->SetCurrentKi(0);
        EXPECT_TRUE(fx->btnStatus);
        EXPECT_EQ(Alpha(button->normalColor), Alpha(kLook));
    }
    EXPECT_EQ(p1->onKiChange.Count(), before);
}

TEST_F(HudButtons, GrowWhileHeldAndShrinkBack) {
    BtnEffectV3* fx = Gate(20, "BtnSkill1");
    fx->OnBtnDown();
    EXPECT_FLOAT_EQ(fx->transform()->localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(fx->transform()->localScale.y, 1.25f);
    fx->OnBtnUp();
    EXPECT_FLOAT_EQ(fx->transform()->localScale.x, 1.f);
    // Hidden while held, it comes back at its normal size.
    fx->OnBtnDown();
    fx->gameObject()->SetActive(false);
    fx->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(fx->transform()->localScale.x, 1.f);
}

TEST_F(HudButtons, ATapOnADimmedButtonWarnsUnlessTheFighterIsInASkill) {
    BtnEffectV3* fx = Gate(100);
    struct Case {
        float ki;
        bool inSkill;
        bool warns;
    };
    for (const Case& c : {Case{150, false, false}, Case{50, true, false}, Case{50, false, true}}) {
        ui->warningText->gameObject()->SetActive(false);
        p1->SetCurrentKi(c.ki);
        p1->inputLaunchSkill = c.inSkill;
        fx->OnBtnClick();
        EXPECT_EQ(ui->warningText->gameObject()->activeSelf(), c.warns) << "Ki " << c.ki << " in skill " << c.inSkill;
    }
}

TEST_F(HudButtons, TheirEventsAreBoundToTheGate) {
    BtnEffectV3* fx = Gate(100);
    p1->SetCurrentKi(10);
    button->onPointerDown.Raise();
    EXPECT_FLOAT_EQ(fx->transform()->localScale.x, 1.25f);
    button->onPointerUp.Raise();
    EXPECT_FLOAT_EQ(fx->transform()->localScale.x, 1.f);
    button->onClick.Raise();
    EXPECT_TRUE(ui->warningText->gameObject()->activeSelf());
}

// The player's controller is the one the battle manager names.
TEST_F(HudButtons, FollowTheBattleManagersPlayer) {
    gp->inputPlayerCtrl = p2;
    BtnEffectV3* fx = Gate(100);
    p1->SetCurrentKi(0);
    EXPECT_TRUE(fx->btnStatus);
    p2->SetCurrentKi(0);
    EXPECT_FALSE(fx->btnStatus);
}

TEST_F(HudButtons, LeaveTheKiNotificationWhenDestroyed) {
    const std::size_t before = p1->onKiChange.Count();
    BtnEffectV3* fx = Gate(100);
    EXPECT_EQ(p1->onKiChange.Count(), before + 1);
    ae::DestroyImmediate(fx->gameObject());
    EXPECT_EQ(p1->onKiChange.Count(), before);
    p1->SetCurrentKi(0);  // nothing left listening

    // A button that outlives the controller goes quietly.
    BtnEffectV3* late = Gate(100, "BtnSkill3");
    ae::DestroyImmediate(p1->gameObject());
    ae::DestroyImmediate(late->gameObject());
}

}  // namespace
