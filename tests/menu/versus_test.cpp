// The versus picking view: the grid's order and looks, picking both sides, locked heroes and
// their unlock, the day's trial by video, and the launch record the Fight button writes.
#include <algorithm>

#include "engine/device/video_source.h"
#include "menu/heroes_list_detail_ctrl.h"
#include "menu/heroes_list_preview_ctrl.h"
#include "menu/mode_versus.h"
#include "menu/panel_notify_ctrl.h"
#include "menu/panel_trial_heroes.h"
#include "menu/panel_unlock_ctrl.h"
#include "menu/versus_element_ctrl.h"
#include "menu/versus_hero_scroller.h"
#include "tests/menu/hero_widgets_fixture.h"

namespace {

namespace ui = ae::ui;
using Play = ae::ScriptedVideoSource::PlayOutcome;

// Opens the versus view for each test and offers helpers to read the grid and pick in it. Picks go
// through the cells, the side changes and Fight through the view's buttons, and the results are
// read from the view, the player data and the launch record. The id -1 stands for Random
// throughout.
class Versus : public HeroWidgetsTest {
protected:
    void SetUp() override {
        HeroWidgetsTest::SetUp();
        // The listeners hang on the store's static instance, so they are cleared before and after
        // a test; one left behind could answer a video of the next test.
        StoreCtrl::Instance()->trialHeroes.Clear();
        gm->GoToVersusMode();
        Step(2);
        v = ModeVersus::Instance.get();
        ASSERT_NE(v, nullptr);
        // The tests read the cells straight away, so the grid must have finished loading.
        ASSERT_TRUE(v->heroScroller->loadDataSuccess);
    }
    void TearDown() override {
        StoreCtrl::Instance()->trialHeroes.Clear();
        HeroWidgetsTest::TearDown();
    }
    std::vector<int> Ids() const {
        std::vector<int> out;
        for (auto& e : v->heroScroller->elements) out.push_back(e->heroId());
        return out;
    }
    VersusElementCtrl* Cell(int id) const { return v->heroScroller->ElementOf(id); }
    // For an id that is not in the grid this gives the number of cells, not -1.
    int Index(int id) const {
        auto ids = Ids();
        return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
    // Calls the cell's handler directly, so the cell need not be scrolled into view. A failed
    // assertion here leaves just this helper, and the calling test goes on.
    void Tap(int id) {
        VersusElementCtrl* c = Cell(id);
        ASSERT_NE(c, nullptr) << id;
        c->OnSelected();
        Step(1);
    }
    // Both frames must match exactly. A missing cell gives false, so expecting two hidden frames
    // still fails when the hero is not in the grid.
    bool Frames(int id, bool player, bool com) const {
        VersusElementCtrl* c = Cell(id);
        return c && c->playerSelectedFrameObj->activeSelf() == player && c->comSelectedFrameObj->activeSelf() == com;
    }
    // Locked heroes of the day's trial, in grid order, and one locked hero outside it.
    std::vector<int> TrialIds() const {
        std::vector<int> out;
        for (auto& e : v->heroScroller->elements)
            if (e->trial()) out.push_back(e->heroId());
        return out;
    }
    // Gives the first match in the order of the locked list, or null when there is none, so
    // callers check it before use.
    std::shared_ptr<EntityUnlock> LockedOutsideTrial(UnlockType type) const {
        for (auto& u : db->GetLockHeroes())
            if (u->type == type && std::find(db->trialHeroes.begin(), db->trialHeroes.end(), u->id) == db->trialHeroes.end())
                return u;
        return nullptr;
    }
    bool Shown(ae::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
    void Fight() {
        ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnFight"));
    }
    ae::GameObject* canvas() const { return ae::GameObject::Find("MenuCanvas"); }

    ModeVersus* v = nullptr;
};

// The expected order is built from the data and compared with the cells as a whole.
TEST_F(Versus, FirstOpeningListsRandomUnlockedTrialThenLockedWithFightNotPressable) {
    std::vector<int> want{-1};
    for (auto& u : db->GetUnlockHeroes()) want.push_back(u->id);
    auto locked = db->GetLockHeroes();
    auto inTrial = [&](int id) { return std::find(db->trialHeroes.begin(), db->trialHeroes.end(), id) != db->trialHeroes.end(); };
    // The locked list is walked twice, trial heroes first and the others after, so both groups
    // keep their order from the list.
    for (auto& u : locked)
        if (inTrial(u->id)) want.push_back(u->id);
    for (auto& u : locked)
        if (!inTrial(u->id)) want.push_back(u->id);
    EXPECT_EQ(Ids(), want);
    // Without this check an empty trial would let the loop below pass without testing a cell.
    ASSERT_FALSE(TrialIds().empty());
    for (int id : TrialIds()) {
        EXPECT_TRUE(Cell(id)->showsLockedTrial()) << id;
        EXPECT_TRUE(Cell(id)->heroAvatarImg->grey);
    }
    auto plain = LockedOutsideTrial(UnlockType::Coin);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(Cell(plain->id)->showsLockedTrial());
    EXPECT_TRUE(Frames(-1, true, false)) << "Random is the player's pick";
    EXPECT_FALSE(v->btnFight->interactable);
    EXPECT_EQ(v->heroPreviewPlayerCtrl->heroNameTxt->text, "Stat");
    EXPECT_EQ(v->heroPreviewComCtrl->heroNameTxt->text, "Stat");
}

// The player's side picks first, then the opponent's, then the player's again, and Fight writes
// down the outcome. Both heroes are unlocked, so no panel comes between.
TEST_F(Versus, PickingBothSidesAndTheLaunchRecord) {
    const int a = db->GetUnlockHeroes()[0]->id, b = db->GetUnlockHeroes()[1]->id;
    // Random again while it is the player's pick changes nothing.
    Tap(-1);
    EXPECT_EQ(v->playerHeroId, -1);
    Tap(a);
    EXPECT_EQ(v->playerHeroId, a);
    EXPECT_TRUE(Frames(a, true, false));
    EXPECT_TRUE(Frames(-1, false, false));
    EXPECT_FALSE(v->playerTrial);

    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Step(1);
    EXPECT_EQ(v->selectType, SelectType::COM);
    // Opening the opponent's side is what makes Fight pressable; the opponent may stay Random.
    EXPECT_TRUE(v->btnFight->interactable);
    EXPECT_EQ(v->heroPreviewComCtrl->heroNameTxt->text, "Random");
    EXPECT_EQ(v->heroDetailComCtrl->textAtk->text, "?");

    Tap(a);  // the player's hero: nobody's to take
    EXPECT_EQ(v->comHeroId, -1);
    Tap(b);
    EXPECT_EQ(v->comHeroId, b);
    EXPECT_TRUE(Frames(b, false, true));
    EXPECT_TRUE(Frames(a, true, false));

    // Repick keeps both picks and Fight; the player changes its own.
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnRepick"));
    Step(1);
    EXPECT_TRUE(v->btnFight->interactable);
    Tap(-1);
    EXPECT_EQ(v->playerHeroId, -1);
    EXPECT_EQ(v->comHeroId, b);

    Fight();
    ASSERT_TRUE(db->battleInfo);
    EXPECT_EQ(db->battleInfo->mode, GameMode::Versus);
    EXPECT_EQ(db->battleInfo->enemyId, b);
    // The player's pick is -1 at this point, so the record must hold a hero drawn at launch,
    // unlocked and different from the opponent's.
    EXPECT_NE(db->battleInfo->playerId, b) << "Random draws another unlocked hero";
    EXPECT_TRUE(db->GetUnlockHeroStatus(db->battleInfo->playerId)->status);
    EXPECT_FALSE(db->battleInfo->trial);
}

TEST_F(Versus, FightIsRefusedBeforeTheFirstPick) {
    auto before = db->battleInfo;
    // The button is not pressable yet, so the method is called directly to show that it refuses by
    // itself. The record must remain the same object, not an equal copy.
    v->Fight();
    EXPECT_EQ(db->battleInfo, before);
    EXPECT_FALSE(gm->launching());
}

// The hero is refused on the opponent's side, and lockHeroId remembers it while the panel is open.
// The purchase then fails without coins, succeeds with enough, and completes the pick for that
// same side.
TEST_F(Versus, ALockedHeroIsRefusedUntilItIsUnlockedAndThenBecomesTheSidesPick) {
    auto locked = LockedOutsideTrial(UnlockType::Coin);
    ASSERT_TRUE(locked);
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Step(1);
    Tap(locked->id);
    EXPECT_EQ(v->comHeroId, -1) << "a locked hero is not picked";
    EXPECT_EQ(v->lockHeroId, locked->id);
    ASSERT_TRUE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_EQ(v->panelUnlockCtrl->unlockStatusCtrl->shownIcon(), UnlockStatusCtrl::kCoin);

    // Too few coins: the notice, nothing else.
    db->AddCoins(-db->player()->coins);
    // The balance was just brought to 0 by adding its negative.
    v->UnlockHero();
    Step(1);
    EXPECT_FALSE(locked->status);
    EXPECT_TRUE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_EQ(gm->panelNotify->header->text, "Unlock failed");
    gm->HidePanelNotify();

    // The 50 coins on top of the price must be what remains, which shows that the price was taken
    // once and in full.
    db->AddCoins(static_cast<int>(locked->price) + 50);
    v->UnlockHero();
    Step(1);
    EXPECT_TRUE(locked->status);
    EXPECT_EQ(db->player()->coins, 50);
    EXPECT_FALSE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_EQ(v->comHeroId, locked->id);
    // The cell moved into the unlocked part, and the grid scrolled to its row.
    auto unlocked = db->GetUnlockHeroes();
    auto pos = std::find(unlocked.begin(), unlocked.end(), locked) - unlocked.begin();
    const int at = Index(locked->id);
    // Random holds place 0, so an unlocked hero sits one further on than in its list: the fourth,
    // at position 3, is cell 4.
    EXPECT_EQ(at, 1 + pos);
    EXPECT_TRUE(Frames(locked->id, false, true));
    // The row's own offset applies unless it lies past the end of the scroll range, where the grid
    // stops.
    EXPECT_FLOAT_EQ(v->heroScroller->scrollRect->offset().y,
                    std::min(v->heroScroller->scrollRect->MaxOffset().y, VersusHeroScroller::RowOffset(at)));
}

// The offset is the index divided by 8 without remainder, times 97: 7 / 8 gives row 0 and offset
// 0, 8 / 8 gives 97, and 16 / 8 gives 194.
TEST_F(Versus, TheScrollRuleGoesByRowsOfEight) {
    struct Case {
        int index;
        float y;
    } cases[] = {{0, 0}, {7, 0}, {8, 97}, {16, 194}};
    for (auto c : cases) EXPECT_FLOAT_EQ(VersusHeroScroller::RowOffset(c.index), c.y) << c.index;
    // Past the last row the grid stops at its end.
    v->heroScroller->ScrollToElement(static_cast<int>(v->heroScroller->elements.size()) - 1);
    EXPECT_FLOAT_EQ(v->heroScroller->scrollRect->offset().y, v->heroScroller->scrollRect->MaxOffset().y);
}

// One watched video opens the whole day's trial, but for the player's side alone. The test goes
// from a refused video to a watched one, then to the opponent's side, the launch, and the grid
// once the trial is used up.
TEST_F(Versus, ATrialVideoOpensTheDaysTrialHeroesToThePlayer) {
    auto trial = TrialIds();
    // Two heroes are needed: one to ask for the video with, and another to pick afterwards without
    // one.
    ASSERT_GE(trial.size(), 2u);
    const int first = trial[0], second = trial[1];
    Tap(first);
    EXPECT_TRUE(Shown(v->panelTrial.get()));
    EXPECT_EQ(v->playerHeroId, -1);

    // A refused video: the panel stays, nothing opens.
    primary_->plays = {Play::Fail};
    v->WatchAdsToTrial();
    Seconds(1);
    EXPECT_FALSE(db->trialAds);
    EXPECT_TRUE(Shown(v->panelTrial.get()));
    EXPECT_TRUE(StoreCtrl::Instance()->trialHeroes.Empty()) << "the listener removed itself";
    // The scripted source refused its last video, so a reload is requested and given a few steps
    // before the next is asked for.
    hub->Reward_Reload();
    Step(3);

    primary_->plays = {Play::Watch};
    v->WatchAdsToTrial();
    Seconds(1);
    EXPECT_TRUE(db->trialAds);
    EXPECT_FALSE(Shown(v->panelTrial.get()));
    // The hero that was tapped before the video becomes the pick without a second tap.
    EXPECT_EQ(v->playerHeroId, first);
    EXPECT_TRUE(v->playerTrial);
    for (int id : trial) EXPECT_FALSE(Cell(id)->showsLockedTrial()) << id;

    // A second trial hero is picked directly.
    Tap(second);
    EXPECT_EQ(v->playerHeroId, second);
    EXPECT_TRUE(v->playerTrial);
    EXPECT_TRUE(Frames(second, true, false));
    // On the opponent's side the player's trial pick does nothing, another trial hero is locked.
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Step(1);
    Tap(second);
    EXPECT_FALSE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_FALSE(Cell(second)->showsLockedTrial());
    // The opened trial does not help the opponent: this hero meets the unlock panel there, as
    // other locked heroes do.
    Tap(first);
    EXPECT_TRUE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_EQ(v->comHeroId, -1);
    v->HidePanelUnlock();

    Fight();
    ASSERT_TRUE(db->battleInfo);
    EXPECT_EQ(db->battleInfo->playerId, second);
    EXPECT_TRUE(db->battleInfo->trial);

    // Once a battle has used the trial, the next visit shows plain locked heroes.
    db->UpdateTrialSuccess();
    v->heroScroller->LoadData();  // the grid of the next visit
    EXPECT_TRUE(TrialIds().empty());
    auto locked = db->GetLockHeroes();
    auto pos = std::find_if(locked.begin(), locked.end(), [&](auto& u) { return u->id == first; }) - locked.begin();
    // Random and the unlocked heroes come before the locked ones: with 5 unlocked and the hero at
    // position 2 of the locked list, the cell is 5 + 1 + 2 = 8. The trial heroes no longer stand
    // ahead of the rest.
    EXPECT_EQ(Index(first), static_cast<int>(db->GetUnlockHeroes().size() + 1 + pos))
        << "the locked heroes in their list order";
}

// Mends: a result acts on what it was asked for; a trial pick is dropped with its day; the
// launch record's trial flag follows the player's pick.
TEST_F(Versus, AnUnlockVideoCountsForTheHeroAskedForWhateverIsSelectedWhenItEnds) {
    // The two unlock by different means, so the icon on the panel tells which of them it shows.
    auto asked = LockedOutsideTrial(UnlockType::Video);
    auto other = LockedOutsideTrial(UnlockType::Coin);
    ASSERT_TRUE(asked && other);
    Tap(asked->id);
    primary_->plays = {Play::Hold};
    v->UnlockHero();
    Step(3);
    // The video must still be running here, or the change of hero below would come after its
    // result.
    ASSERT_TRUE(primary_->holding());
    v->HidePanelUnlock();
    Tap(other->id);
    // Ends the held video as watched, while the other hero's panel is open.
    primary_->EndHeld(true);
    Seconds(1);
    // One video adds one to the progress of the hero it was asked for.
    EXPECT_EQ(asked->progress, 1);
    EXPECT_EQ(other->progress, 0);
    EXPECT_EQ(v->panelUnlockCtrl->unlockStatusCtrl->shownIcon(), UnlockStatusCtrl::kCoin)
        << "the open panel keeps the hero it shows";
    // The result listener is static and outlives the view, so it has to be gone once the video has
    // been counted.
    EXPECT_TRUE(StoreCtrl::unlockResult.Empty());
}

TEST_F(Versus, ATrialPickIsDroppedWhenItsDayHasPassed) {
    const int id = TrialIds().at(0);
    // Marks the trial as opened without playing a video; the grid is then reloaded so that its
    // cells take up the new state.
    db->UpdateTrialAdsSuccess();
    v->heroScroller->ReloadData();
    Tap(id);
    ASSERT_EQ(v->playerHeroId, id);
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Step(1);
    const auto before = db->battleInfo;

    now_ = now_.AddDays(1);
    // The day changes while the pick is held, and this press is where it is noticed: the pick
    // returns to Random, the trial closes, and no record is written.
    Fight();
    EXPECT_EQ(db->battleInfo, before) << "no launch with yesterday's trial";
    EXPECT_EQ(v->playerHeroId, -1);
    EXPECT_FALSE(v->playerTrial);
    EXPECT_FALSE(db->trialAds);
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnRepick"));
    Step(1);
    // The new day has trial heroes of its own, and they are locked again until a video is watched.
    ASSERT_FALSE(TrialIds().empty());
    for (int t : TrialIds()) EXPECT_TRUE(Cell(t)->showsLockedTrial()) << t;
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Fight();
    // The player's side is now Random, which needs no trial, so a new record replaces the old one.
    EXPECT_TRUE(db->battleInfo && db->battleInfo != before) << "the next press fights";
}

// The flag belongs to the pick, not to the day: with the trial still open, moving from a trial
// hero to an unlocked one must clear it, and the launch record must carry the cleared value.
TEST_F(Versus, ThePlayersTrialFlagFollowsItsPick) {
    const int id = TrialIds().at(0), plain = db->GetUnlockHeroes()[0]->id;
    db->UpdateTrialAdsSuccess();
    v->heroScroller->ReloadData();
    Tap(id);
    EXPECT_TRUE(v->playerTrial);
    Tap(plain);
    EXPECT_FALSE(v->playerTrial);
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Fight();
    ASSERT_TRUE(db->battleInfo);
    EXPECT_FALSE(db->battleInfo->trial);
}

}  // namespace
