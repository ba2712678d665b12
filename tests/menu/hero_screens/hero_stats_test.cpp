// The stat panel and the idle preview: a hero's numbers and bars, the random choice's
// placeholders, and the idle asset behind each preview.
#include "data/heroes_data.h"
#include "engine/anim/skeleton_data.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "tests/menu/hero_widgets_fixture.h"

namespace {

using HeroStats = HeroWidgetsTest;

TEST_F(HeroStats, NumbersAndBarsOfAHeroAndOfTheRandomChoice) {
    HeroesListDetailCtrl* p = hero_widgets::StatPanel(root, "Stats", ae::ui::Center(0, 0, 380, 210));
    // The two arrays run in different orders: texts start with hp, bars with attack. Keep that in
    // mind when adding a row.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::array<const char*, 4> texts;  // hp, atk, mp, crit
        std::array<float, 4> bars;         // atk, hp, mp, crit
    };
    // Attack comes before hp in the constructor: 750 is attack and 900 is hp. The bars divide by
    // 100, 900, 400 and 50, so attack gives 750/100 = 7.5, hp 1, mp 200/400 = 0.5 and crit 5/50 =
    // 0.1. The attack bar's value is not held to 1.
    EntityHero full(7, "Full", 750, 900, 200, 5, 0);
    EntityHero negative(-3, "None", 50, 50, 50, 50, 0);
    const EntityHero& cat = *HeroesData::GetHeroData(3);
    // These strings need names because the rows keep only pointers from c_str(); temporaries would
    // be gone before the loop reads them.
    const std::string catHp = ae::fmt::Plain(cat.hp), catAtk = ae::fmt::Plain(cat.atk), catMp = ae::fmt::Plain(cat.mp),
                      catCrit = ae::fmt::Plain(cat.critical) + "%";
    // Two paths lead to question marks and they differ in the last text. An id with no hero, -1 or
    // one past the catalogue, keeps the percent sign as "?%", while a record whose own id is
    // negative gives a bare "?". In both, the bars fall to 0.
    const Case cases[] = {
        {"full HP bar, attack past the bar, a tenth of crit", [&] { p->SetHeroData(full); }, {"900", "750", "200", "5%"},
         {7.5f, 1, 0.5f, 0.1f}},
        {"the catalogue's row", [&] { p->SetHeroData(3); }, {catHp.c_str(), catAtk.c_str(), catMp.c_str(), catCrit.c_str()},
         {cat.atk / 100, cat.hp / 900, cat.mp / 400, cat.critical / 50}},
        {"the random choice", [&] { p->SetHeroData(-1); }, {"?", "?", "?", "?%"}, {0, 0, 0, 0}},
        {"a record with a negative id", [&] { p->SetHeroData(negative); }, {"?", "?", "?", "?"}, {0, 0, 0, 0}},
        {"an id the catalogue lacks", [&] { p->SetHeroData(HeroesData::kCount); }, {"?", "?", "?", "?%"}, {0, 0, 0, 0}},
        {"the empty state", [&] { p->SetDefaultHeroData(); }, {"", "", "", ""}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->SetHeroData(full);  // something to overwrite
        c.set();
        EXPECT_EQ(p->textHp->text, c.texts[0]);
        EXPECT_EQ(p->textAtk->text, c.texts[1]);
        EXPECT_EQ(p->textMp->text, c.texts[2]);
        EXPECT_EQ(p->textCrit->text, c.texts[3]);
        EXPECT_FLOAT_EQ(p->powerProgressor->value, c.bars[0]);
        EXPECT_FLOAT_EQ(p->hpProgressor->value, c.bars[1]);
        EXPECT_FLOAT_EQ(p->mpProgressor->value, c.bars[2]);
        EXPECT_FLOAT_EQ(p->critProgressor->value, c.bars[3]);
    }
}

TEST_F(HeroStats, PreviewShowsTheIdleNameAndLock) {
    HeroesListPreviewCtrl* v = hero_widgets::Preview(root, "Preview", ae::ui::Center(0, 0, 380, 300));
    // Id -1 is the random choice: it has its own name and uses the default idle. The second
    // argument is the unlocked state, so false shows the lock.
    v->SetHeroPreview(-1, false);
    EXPECT_EQ(v->heroNameTxt->text, "Random");
    ASSERT_TRUE(v->skeletonDataAsset);
    EXPECT_EQ(v->skeletonDataAsset->source, "HeroIdles/Idle_Default.json");
    EXPECT_TRUE(v->iconLockObj->activeSelf());
    EXPECT_TRUE(v->previewGraphic->valid());

    v->SetHeroPreview(12, true);
    EXPECT_EQ(v->heroNameTxt->text, HeroesData::GetHeroName(12));
    EXPECT_EQ(v->skeletonDataAsset->source, "HeroIdles/Idle_12.json");
    EXPECT_FALSE(v->iconLockObj->activeSelf());
    ASSERT_TRUE(v->previewGraphic->valid());
    // Fetched from the graphic's present state. Showing a hero again rebuilds that state, so this
    // pointer must not be used after the next SetHeroPreview.
    auto* track = v->previewGraphic->state()->GetCurrent(0).get();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animation()->name, "idle");

    // The same id again loads and rebuilds: the idle starts over.
    Seconds(0.5f);
    // Half a second has passed, and the limit of 0.2 leaves room for frame rounding while still
    // proving that the track was running before the restart.
    EXPECT_GT(v->previewGraphic->state()->GetCurrent(0)->trackTime(), 0.2f);
    v->SetHeroPreview(12, true);
    EXPECT_FLOAT_EQ(v->previewGraphic->state()->GetCurrent(0)->trackTime(), 0);

    // The default preview keeps a lock shown before; a missing asset shows the default idle.
    v->SetHeroPreview(5, false);
    // Only the name changes to "Stat". The lock was turned on by the call just before, so seeing
    // it afterwards shows that this call leaves it alone.
    v->SetDefaultPreview();
    EXPECT_EQ(v->heroNameTxt->text, "Stat");
    EXPECT_TRUE(v->iconLockObj->activeSelf());
    // The id lies past the catalogue, so no idle of its own exists for it and the fallback is
    // used; the graphic must still be valid.
    v->SetHeroPreview(HeroesData::kCount + 5, true);
    EXPECT_EQ(v->skeletonDataAsset->source, "HeroIdles/Idle_Default.json");
    EXPECT_TRUE(v->previewGraphic->valid());

    v->ActiveSelectLight();
    EXPECT_TRUE(v->selectLight->activeSelf());
    v->DeactiveSelectLight();
    EXPECT_FALSE(v->selectLight->activeSelf());
    // Locks the preview again first, otherwise ShowHeroUnlocked would have no lock to hide.
    v->SetHeroPreview(5, false);
    v->ShowHeroUnlocked();
    EXPECT_FALSE(v->iconLockObj->activeSelf());
}

TEST(HeroIdles, EveryHeroHasAnIdleWearingItsBattleLook) {
    // Starts at -1 so that the random choice's idle is checked too.
    for (int id = -1; id < HeroesData::kCount; ++id) {
        SCOPED_TRACE(id);
        auto data = ae::SkeletonData::Load(HeroesListPreviewCtrl::IdlePath(id));
        ASSERT_TRUE(data);
        EXPECT_NE(data->FindAnimation("idle"), nullptr);
        // The random choice has no battle asset to compare with, so it stops after the animation
        // check.
        if (id < 0) continue;
        auto asset = ae::Assets::LoadJson("HeroV3s/Hero_" + std::to_string(id));
        ASSERT_TRUE(asset);
        // The idle's default skin must equal the skin named in the battle asset, so a hero looks
        // the same in the menu and in a fight. Changing one asset means changing the other.
        EXPECT_EQ(data->defaultSkin, (*asset)["look"]["skin"].get<std::string>());
    }
}

}  // namespace
