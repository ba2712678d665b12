// The single-hero recycling grid: unlocked heroes then locked ones, the mode's hero preselected,
// one selection at a time, and the per-mode button group.
#include "menu/hero_screens/chooser/select_single_hero_ctrl.h"
#include "menu/hero_screens/grids/select_heroes_controller.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "tests/menu/hero_widgets_fixture.h"

namespace ui = ae::ui;

namespace {

// Builds one grid under the base fixture's root for each test. Selection is read from two sides,
// the data items through Selected and the live cells through Framed, so a test can tell a wrong
// choice from a stale frame.
class HeroGrid : public HeroWidgetsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the grid is built under root.
        HeroWidgetsTest::SetUp();
        grid = hero_widgets::SingleHeroGrid(root, "Grid", ui::Center(0, 0, 560, 450));
        scroller = grid->scroller.get();
    }
    // Enables the grid again in a mode.
    void Open(GameMode mode) {
        // The mode is set before the grid is switched on, since enabling is when the preselected
        // hero is chosen from it. The switch off makes the next call a real change even if the
        // grid was already active.
        gm->gameModeSelected = mode;
        grid->gameObject()->SetActive(false);
        grid->gameObject()->SetActive(true);
    }
    // Ids of the selected items, and of the cells in sight that show their frame.
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (auto& item : grid->_data)
            if (item->selected()) out.push_back(item->heroId());
        return out;
    }
    // Only cells that exist now are looked at, so a selected hero whose row has scrolled away is
    // in Selected but not here. Activity is checked through the parents, as a frame under a hidden
    // parent is not seen.
    std::vector<int> Framed() const {
        std::vector<int> out;
        for (auto* c : grid->gameObject()->GetComponentsInChildren<SelectHeroCellView>())
            if (c->selectedFrameObj && c->selectedFrameObj->activeInHierarchy()) out.push_back(c->unlockData->id);
        return out;
    }
    // Returns null when no live cell shows the hero, which the tests use as proof that its row was
    // recycled.
    SelectHeroCellView* CellOf(int heroId) const {
        for (auto* c : grid->gameObject()->GetComponentsInChildren<SelectHeroCellView>())
            if (c->data() && c->data()->heroId() == heroId) return c;
        return nullptr;
    }
    SelectHeroesController* grid = nullptr;
    ae::UIRecyclingScrollView* scroller = nullptr;
};

TEST_F(HeroGrid, UnlockedHeroesComeFirstInRowsOfFive) {
    Open(GameMode::Versus);
    auto unlocked = db->GetUnlockHeroes(), locked = db->GetLockHeroes();
    ASSERT_EQ(grid->_data.size(), 46u);
    for (std::size_t i = 0; i < grid->_data.size(); ++i) {
        // Position i runs through the unlocked list and then carries on in the locked one: with 9
        // unlocked, item 8 is unlocked[8] and item 9 is locked[0].
        auto& expected = i < unlocked.size() ? unlocked[i] : locked[i - unlocked.size()];
        EXPECT_EQ(grid->_data[i]->unlockData, expected) << i << ": the very record Db holds";
    }
    // 46 heroes in rows of five make nine full rows and one row with a single hero. A content
    // height of 900 over ten rows gives 90 for each.
    EXPECT_EQ(scroller->NumberOfCells(), 10);
    EXPECT_FLOAT_EQ(scroller->ContentSize().y, 900);
    ASSERT_NE(scroller->CellViewAt(0), nullptr);
    EXPECT_EQ(scroller->CellViewAt(0)->name, "Cell 0 to 4");
    // Locked portraits in the locked look, unlocked ones in colour.
    for (auto* c : grid->gameObject()->GetComponentsInChildren<SelectHeroCellView>())
        EXPECT_EQ(c->heroAvatarImg->portrait.locked, !c->unlockData->status) << c->unlockData->id;

    // The last row shows one cell and hides four.
    scroller->SetNormalizedPosition({0, 1});
    ae::GameObject* last = scroller->CellViewAt(9);
    ASSERT_NE(last, nullptr);
    // The name covers the full span of five although item 45 is the last one, so cells 1 to 4 have
    // no hero and must hide their content.
    EXPECT_EQ(last->name, "Cell 45 to 49");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ui::Find(last, "Cell" + std::to_string(i) + "/Content")->activeSelf(), i == 0) << i;
}

TEST_F(HeroGrid, TheModesHeroIsPreselected) {
    // Each mode gets a different hero, and Versus expects 0, so reading the wrong field gives a
    // wrong id in its row. The training hero is kept on db itself, the other two on the player.
    db->trainingHero = 4;
    db->player()->storyHero = 1;
    db->player()->tournamentHero = 8;
    struct Case {
        GameMode mode;
        int hero;
    };
    for (const Case& c : {Case{GameMode::Training, 4}, Case{GameMode::Story, 1}, Case{GameMode::Tournament, 8},
                          Case{GameMode::Versus, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Open(c.mode);
        EXPECT_EQ(grid->heroIdx, c.hero);
        EXPECT_EQ(Selected(), std::vector<int>{c.hero});
        EXPECT_EQ(Framed(), std::vector<int>{c.hero});
    }
}

TEST_F(HeroGrid, OneSelectionAtATimeAndThePreselectionComesBack) {
    Open(GameMode::Versus);
    ASSERT_EQ(Selected(), std::vector<int>{0});
    // A tap on another cell, through the pointer.
    SelectHeroCellView* other = scroller->CellViewAt(0)->GetComponentsInChildren<SelectHeroCellView>()[3];
    // The id is saved now, because the cell is a reusable view and may show another hero after
    // scrolling.
    int otherId = other->unlockData->id;
    EXPECT_TRUE(world_->Module<ae::UIModule>().Tap(other->GetComponent<ae::UIRect>()->ScreenCenter()));
    EXPECT_EQ(Selected(), std::vector<int>{otherId});
    EXPECT_EQ(Framed(), std::vector<int>{otherId});
    // A drag over the cells scrolls and selects nothing.
    auto& m = world_->Module<ae::UIModule>();
    ae::Vec2 at = other->GetComponent<ae::UIRect>()->ScreenCenter();
    // One pointer id joins the three calls into a single gesture. Its 60 units of travel make it a
    // drag, so the release over the cells must not count as a tap.
    m.PointerDown(3, at);
    m.PointerMove(3, at - ae::Vec2{0, 60});
    m.PointerUp(3, at - ae::Vec2{0, 60});
    EXPECT_EQ(Selected(), std::vector<int>{otherId});
    EXPECT_GT(scroller->offset().y, 0);

    // Hero 0's row out of sight and back: the preselection is applied again.
    scroller->StopMovement();
    // Jumping to the end forces the first row's view to be given to another row. Any movement left
    // from the drag was stopped first, so it cannot shift the position afterwards.
    scroller->SetNormalizedPosition({0, 1});
    // Without this check the return to the top might find the old cell still bound, and the
    // preselection would not have been applied anew.
    EXPECT_EQ(CellOf(0), nullptr);
    scroller->SetNormalizedPosition({0, 0});
    // The tapped hero loses its selection here: binding hero 0's cell again selects the mode's
    // hero in its place.
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(Framed(), std::vector<int>{0});
}

TEST_F(HeroGrid, AReusedCellHearsOnlyTheItemItShowsNow) {
    Open(GameMode::Versus);
    SelectHeroCellView* cell = scroller->CellViewAt(0)->GetComponentsInChildren<SelectHeroCellView>()[1];
    auto firstItem = cell->data();
    scroller->SetNormalizedPosition({0, 1});  // the row view now shows another row
    // The rest depends on the view having really changed its item, hence an assertion.
    ASSERT_NE(cell->data(), firstItem);
    auto now = cell->data();
    // The frame is switched off by hand so that each later state can only come from an item's
    // event, not from how the cell was bound.
    cell->selectedFrameObj->SetActive(false);
    firstItem->SetSelected(true);
    EXPECT_FALSE(cell->selectedFrameObj->activeSelf()) << "the old item no longer reaches it";
    now->SetSelected(true);
    EXPECT_TRUE(cell->selectedFrameObj->activeSelf());

    // After a purchase the items are made anew: the old ones are heard by nobody.
    grid->LoadDataAfterBuy();
    // The test still holds the old item, so its event can be inspected after the grid has dropped
    // it. No subscriber may remain, or a discarded item could still change a live cell.
    EXPECT_TRUE(firstItem->selectedChanged.Empty());
    // Having nothing selected is accepted as well, since the preselection is applied when the
    // hero's cell is bound and that row may be out of sight.
    EXPECT_TRUE(Selected().empty() || Selected() == std::vector<int>{grid->heroIdx});
}

// Runs without the fixture, so there is a world but no loaded heroes: the grid must come up empty
// instead of failing.
TEST(HeroGridUnloaded, NothingBeforeTheGameStateIsLoadedAndNoCellIsNoChoice) {
    ae::World world;
    auto* scroll = ui::RecyclingScrollView(ui::Canvas("C")->gameObject(), "G", ui::Center(0, 0, 500, 400));
    auto* c = scroll->gameObject()->AddComponentInit<SelectHeroesController>(
        [&](SelectHeroesController& s) { s.scroller = scroll; });
    EXPECT_TRUE(c->_data.empty());
    EXPECT_EQ(scroll->NumberOfCells(), 0);
    // No expectation follows; returning from the null cell without a crash is the whole check.
    c->CellViewSelected(nullptr);
}

TEST_F(HeroGrid, OnePerModeButtonShown) {
    ae::GameObject* group = ui::Node(root, "Buttons");
    // The group stays inactive while it is built, so the controller is first enabled inside the
    // loop, after a mode has been set.
    group->SetActive(false);
    std::vector<ae::GameObject*> b;
    for (int i = 0; i < 3; ++i) b.push_back(ui::Node(group, "Btn" + std::to_string(i)));
    b[1]->SetActive(false);
    b[2]->SetActive(false);
    auto* ctrl = group->AddComponentInit<SelectSingleHeroCtrl>([&](SelectSingleHeroCtrl& s) {
        for (auto* go : b) s.btns.push_back(go);
    });
    struct Case {
        GameMode mode;
        int shown;  // -1: none
    };
    // Training comes twice to show that a repeated mode keeps its button on. Versus shares button
    // 0 with Story, and None expects -1, which matches no index and so leaves all three hidden.
    for (const Case& c : {Case{GameMode::Story, 0}, Case{GameMode::Tournament, 1}, Case{GameMode::Training, 2},
                          Case{GameMode::Training, 2}, Case{GameMode::Versus, 0}, Case{GameMode::None, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        gm->gameModeSelected = c.mode;
        group->SetActive(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b[i]->activeSelf(), i == c.shown) << i;
        // The stored id is the mode's own number, not the index of the button: Versus shows button
        // 0 but still reports Versus.
        EXPECT_EQ(ctrl->btnSelectedId(), static_cast<int>(c.mode));
        // Switched off again so that the next row starts with a real enable, which is when the
        // buttons are chosen.
        group->SetActive(false);
    }
}

}  // namespace
