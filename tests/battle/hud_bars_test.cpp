// The fighters' bars: what they show for the controllers' HP and Ki notifications.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/heroes_mng.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_registry.h"
#include "hud_fixture.h"

namespace {

using hud::Hud;

class HudBars : public Hud {
protected:
    void ExpectHp(BarController* bar, float ratio) {
        EXPECT_FLOAT_EQ(bar->hpProgressor->value, ratio);
        EXPECT_FLOAT_EQ(bar->hpRedProgressor->value, ratio);
    }
    HeroPortrait Portrait(int id) { return HeroesMng::Instance()->GetGPAvatar(id); }
};

TEST_F(HudBars, ANewBarShowsFullHpAndHalfKi) {
    for (BarController* bar : std::vector<BarController*>{hudView.heroBar, hudView.enemyBar}) {
        bar->gameObject()->SetActive(false);
        bar->gameObject()->SetActive(true);
        ExpectHp(bar, 1);
        EXPECT_FLOAT_EQ(bar->mpProgressor->value, 0.5f);
        EXPECT_EQ(bar->mpTxt->text, "100/200");
    }
}

struct HpCase {
    float hp, maxHp, ratio;
};

class HudHp : public HudBars, public ::testing::WithParamInterface<HpCase> {};

// No value is clamped: the widgets get the ratio as it comes (the drawing clamps it).
TEST_P(HudHp, BothHpWidgetsGetTheRatio) {
    const HpCase& c = GetParam();
    hudView.heroBar->OnHpChange(c.hp, c.maxHp);
    ExpectHp(hudView.heroBar, c.ratio);
}

INSTANTIATE_TEST_SUITE_P(Ratios, HudHp,
                         ::testing::Values(HpCase{450, 450, 1}, HpCase{0, 450, 0}, HpCase{225, 450, 0.5f},
                                           HpCase{-90, 450, -0.2f}, HpCase{1200, 1000, 1.2f}));

struct KiCase {
    float ki, maxKi;
    const char* text;
};

class HudKi : public HudBars, public ::testing::WithParamInterface<KiCase> {};

TEST_P(HudKi, TheKiTextShowsWholeNumbersCutTowardZero) {
    const KiCase& c = GetParam();
    hudView.enemyBar->OnKiChange(c.ki, c.maxKi);
    EXPECT_FLOAT_EQ(hudView.enemyBar->mpProgressor->value, c.ki / c.maxKi);
    EXPECT_EQ(hudView.enemyBar->mpTxt->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, HudKi,
                         ::testing::Values(KiCase{100, 200, "100/200"}, KiCase{57.9f, 200, "57/200"},
                                           KiCase{200, 200, "200/200"}, KiCase{0, 300, "0/300"},
                                           KiCase{-0.5f, 200, "0/200"}, KiCase{199.99f, 250.5f, "199/250"}));

TEST_F(HudBars, FollowTheirControllersAndShowTheLastStateWhenShownAgain) {
    // What the controllers do when they start: their bars listen to their notifications.
    p1->onHpChange.Subscribe([bar = hudView.heroBar](float hp, float max) { bar->OnHpChange(hp, max); });
    p1->onKiChange.Subscribe([bar = hudView.heroBar](float ki, float max) { bar->OnKiChange(ki, max); });
    p1->ResetHp(800, 1000);
    p1->ResetKi(150, 200);
    ExpectHp(hudView.heroBar, 0.8f);
    EXPECT_EQ(hudView.heroBar->mpTxt->text, "150/200");

    // A transformation announces Ki 0 of the new form's maximum.
    p1->ResetKi(0, 300);
    EXPECT_FLOAT_EQ(hudView.heroBar->mpProgressor->value, 0.f);
    EXPECT_EQ(hudView.heroBar->mpTxt->text, "0/300");

    // Hidden during a cinematic, the widgets change elsewhere; shown again, the bar is as it was.
    ui->HideTopBar();
    hudView.heroBar->SetHpBar(0.1f);
    hudView.heroBar->SetKiBar(0.9f);
    ui->ShowTopBar();
    ExpectHp(hudView.heroBar, 0.8f);
    EXPECT_FLOAT_EQ(hudView.heroBar->mpProgressor->value, 0.f);
}

TEST_F(HudBars, NamesAndPortraits) {
    hudView.heroBar->SetHeroName("Kaito");
    EXPECT_EQ(hudView.heroBar->nameTxt->text, "Kaito");

    // The player's portrait never mirrors.
    HeroBarCtrl* hero = hudView.heroBar;
    hero->heroImg->transform()->localScale = {1, 1};
    hero->SetHeroImg(Portrait(3), true);
    EXPECT_EQ(hero->portrait().heroId, 3);
    EXPECT_FLOAT_EQ(hero->heroImg->transform()->localScale.x, 1.f);

    // The opponent's mirrors on true and keeps its mirror on a later false.
    EnemyBarCtrl* enemy = hudView.enemyBar;
    enemy->heroImg->transform()->localScale = {1, 1};
    enemy->SetHeroImg(Portrait(5), false);
    EXPECT_FLOAT_EQ(enemy->heroImg->transform()->localScale.x, 1.f);
    enemy->SetHeroImg(Portrait(5), true);
    EXPECT_FLOAT_EQ(enemy->heroImg->transform()->localScale.x, -1.f);
    enemy->SetHeroImg(Portrait(7), false);
    EXPECT_FLOAT_EQ(enemy->heroImg->transform()->localScale.x, -1.f);
    EXPECT_EQ(enemy->portrait().heroId, 7);
    EXPECT_EQ(enemy->heroImg->portrait.heroId, 7);
}

// Ratios out of range, or not numbers at all, draw as an empty or a full bar.
TEST_F(HudBars, TheHudDrawsWhateverRatioItGets) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    hudView.heroBar->SetHeroImg(Portrait(0), false);
    hudView.enemyBar->SetHeroImg(HeroesMng::Instance()->GetRandomAvatar(), true);
    ae::NullRenderer r;
    for (float ratio : {-0.5f, 0.f, 0.37f, 1.f, 3.f, nan, inf}) {
        hudView.heroBar->SetHpBar(ratio);
        hudView.enemyBar->SetKiBar(ratio);
        Frames(2);
        world.Module<ae::RenderRegistry>().Render(r);
    }
    hudView.heroBar->OnHpChange(10, 0);
    hudView.heroBar->OnKiChange(nan, 200);
    EXPECT_EQ(hudView.heroBar->mpTxt->text, "0/200");
    Frames(1);
    world.Module<ae::RenderRegistry>().Render(r);
    EXPECT_GT(r.drawCalls(), 0u);
}

}  // namespace
