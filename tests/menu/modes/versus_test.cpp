// The versus picking view: the grid's order and looks, picking both sides, locked heroes and
// their unlock, the day's trial by video, and the launch record the Fight button writes.
#include <algorithm>

#include "engine/device/video_source.h"
#include "engine/ui/format.h"
#include "menu/hero_screens/widgets/heroes_list_detail_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/modes/versus/mode_versus.h"
#include "menu/modes/versus/multi_select_hero_controller.h"
#include "menu/rewards/panel_notify_ctrl.h"
#include "menu/modes/versus/panel_trial_heroes.h"
#include "menu/modes/versus/panel_unlock_ctrl.h"
#include "menu/modes/versus/versus_element_ctrl.h"
#include "menu/modes/versus/versus_hero_scroller.h"
#include "tests/menu/hero_widgets_fixture.h"

namespace {

namespace ui = ae::ui;
using Play = ae::ScriptedVideoSource::PlayOutcome;

// Drives the live versus view through taps, button clicks and stepped frames, then compares its
// picks, frames, panels and launch record with what the database holds. The fixture opens the mode
// before a test and keeps a raw pointer to the view's singleton; the helpers read the grid cell by
// cell, with hero id -1 standing for Random. A tap writes to the side whose turn it is, and
// BtnPick and BtnRepick pass the turn between player and opponent. Time and videos are under the
// test's control, so a frame step or a few seconds must pass after an action before its result is
// read.
class Versus : public HeroWidgetsTest {
protected:
    // The base fixture goes first because it supplies gm. The trial listeners live on a singleton
    // that outlasts one test, so they are emptied before the view opens. A failed assert here
    // keeps the test body from running, which lets the tests use v and its grid without checking
    // them again.
    void SetUp() override {
        HeroWidgetsTest::SetUp();
        StoreCtrl::Instance()->trialHeroes.Clear();
        gm->GoToVersusMode();
        Step(2);
        v = ModeVersus::Instance.get();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->heroScroller->loadDataSuccess);
    }
    // Listeners are dropped while the menu objects still exist, before the base class takes them
    // down, so none can be called for a view that is gone.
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
    // An id that is not in the grid gives the number of cells, one past the last index, rather
    // than -1.
    int Index(int id) const {
        auto ids = Ids();
        return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
    // Calls the cell's handler directly, so a hero scrolled out of sight can be tapped without
    // moving the grid. The assert leaves only this helper: after a missing cell the test is marked
    // failed but goes on with its next statement.
    void Tap(int id) {
        VersusElementCtrl* c = Cell(id);
        ASSERT_NE(c, nullptr) << id;
        c->OnSelected();
        Step(1);
    }
    // Both frames must match exactly, so Frames(id, false, false) means that neither side holds
    // the hero. A missing cell gives false, which makes an EXPECT_TRUE around it fail instead of
    // crashing.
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
    // Gives the first match in the database's own order, or null when there is none, so callers
    // assert on it before use. The shared pointer still refers to the same hero after an unlock
    // has moved it to the other list.
    std::shared_ptr<EntityUnlock> LockedOutsideTrial(UnlockType type) const {
        for (auto& u : db->GetLockHeroes())
            if (u->type == type && std::find(db->trialHeroes.begin(), db->trialHeroes.end(), u->id) == db->trialHeroes.end())
                return u;
        return nullptr;
    }
    // Looks at the whole parent chain: a panel that is switched on under a hidden parent counts as
    // not shown, and so does null.
    bool Shown(ae::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }
    // Goes through the button, unlike a direct call to v->Fight(), so the button's own state takes
    // part in the test.
    void Fight() {
        ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnFight"));
    }
    ae::GameObject* canvas() const { return ae::GameObject::Find("MenuCanvas"); }
    ae::GameObject* PanelButtons() const { return v->panelUnlockCtrl->unlockButtons->gameObject(); }

    ModeVersus* v = nullptr;
};

TEST_F(Versus, FirstOpeningListsRandomUnlockedTrialThenLockedWithFightNotPressable) {
    // The locked heroes are walked twice so that both groups keep the order of the locked list,
    // not the order of trialHeroes. With locked heroes 5, 6, 7, 8 and trial heroes 8, 6 the tail
    // of the grid is 6, 8, 5, 7.
    std::vector<int> want{-1};
    for (auto& u : db->GetUnlockHeroes()) want.push_back(u->id);
    auto locked = db->GetLockHeroes();
    auto inTrial = [&](int id) { return std::find(db->trialHeroes.begin(), db->trialHeroes.end(), id) != db->trialHeroes.end(); };
    for (auto& u : locked)
        if (inTrial(u->id)) want.push_back(u->id);
    for (auto& u : locked)
        if (!inTrial(u->id)) want.push_back(u->id);
    EXPECT_EQ(Ids(), want);
    // Without this check the loop below would pass on an empty trial group and prove nothing.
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
    // Random is already framed for the player, yet both previews still carry the neutral title;
    // the opponent's preview turns to Random only when its turn begins.
    EXPECT_EQ(v->heroPreviewPlayerCtrl->heroNameTxt->text, "Stat");
    EXPECT_EQ(v->heroPreviewComCtrl->heroNameTxt->text, "Stat");
}

// Follows one full round on a single grid: the player picks, hands over, the opponent picks, the
// player repicks, and the fight is launched. It needs at least two unlocked heroes, since the
// first two are taken by index.
TEST_F(Versus, PickingBothSidesAndTheLaunchRecord) {
    const int a = db->GetUnlockHeroes()[0]->id, b = db->GetUnlockHeroes()[1]->id;
    // Random again while it is the player's pick changes nothing.
    Tap(-1);
    EXPECT_EQ(v->playerHeroId, -1);
    Tap(a);
    EXPECT_EQ(v->playerHeroId, a);
    EXPECT_TRUE(Frames(a, true, false));
    // The frame moves with the pick, so the cell the player left must lose it.
    EXPECT_TRUE(Frames(-1, false, false));
    EXPECT_FALSE(v->playerTrial);

    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Step(1);
    EXPECT_EQ(v->selectType, SelectType::COM);
    // Handing over is enough to allow the fight, because the opponent already has a valid pick:
    // Random.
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
    // Putting the player back on Random forces the launch to draw a hero, which is what the
    // playerId checks below are about.
    Tap(-1);
    EXPECT_EQ(v->playerHeroId, -1);
    EXPECT_EQ(v->comHeroId, b);

    Fight();
    ASSERT_TRUE(db->battleInfo);
    EXPECT_EQ(db->battleInfo->mode, GameMode::Versus);
    EXPECT_EQ(db->battleInfo->enemyId, b);
    // The drawn hero differs from run to run, so its properties are checked instead of an id: it
    // is not the opponent's hero, and it is unlocked.
    EXPECT_NE(db->battleInfo->playerId, b) << "Random draws another unlocked hero";
    EXPECT_TRUE(db->GetUnlockHeroStatus(db->battleInfo->playerId)->status);
    EXPECT_FALSE(db->battleInfo->trial);
}

TEST_F(Versus, FightIsRefusedBeforeTheFirstPick) {
    auto before = db->battleInfo;
    // Calls the method itself to reach its own guard, which a click on the disabled button would
    // not test. Comparing the record pointers shows that no new record was written, and it also
    // works when there was none before.
    v->Fight();
    EXPECT_EQ(db->battleInfo, before);
    EXPECT_FALSE(gm->launching());
}

TEST_F(Versus, ALockedHeroIsRefusedUntilItIsUnlockedAndThenBecomesTheSidesPick) {
    auto locked = LockedOutsideTrial(UnlockType::Coin);
    ASSERT_TRUE(locked);
    // The turn passes to the opponent first, so the refusal and the later pick both concern
    // comHeroId.
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Step(1);
    Tap(locked->id);
    EXPECT_EQ(v->comHeroId, -1) << "a locked hero is not picked";
    EXPECT_EQ(v->lockHeroId, locked->id);
    ASSERT_TRUE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_EQ(v->panelUnlockCtrl->unlockStatusCtrl->shownIcon(), UnlockStatusCtrl::kCoin);

    // Too few coins: the notice, nothing else.
    db->AddCoins(-db->player()->coins);
    ASSERT_TRUE(PressUnlock(PanelButtons()));
    Step(1);
    EXPECT_FALSE(locked->status);
    EXPECT_TRUE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_EQ(gm->panelNotify->header->text, "Unlock failed");
    gm->HidePanelNotify();

    // The extra 50 shows that the price is charged exactly once: with a price of 1000 the balance
    // goes from 1050 to 50.
    db->AddCoins(static_cast<int>(locked->price) + 50);
    ASSERT_TRUE(PressUnlock(PanelButtons()));
    Step(1);
    EXPECT_TRUE(locked->status);
    EXPECT_EQ(db->player()->coins, 50);
    EXPECT_FALSE(Shown(v->panelUnlockCtrl.get()));
    EXPECT_EQ(v->comHeroId, locked->id);
    // The cell moved into the unlocked part, and the grid scrolled to its row.
    auto unlocked = db->GetUnlockHeroes();
    auto pos = std::find(unlocked.begin(), unlocked.end(), locked) - unlocked.begin();
    const int at = Index(locked->id);
    // Random takes cell 0, so the hero at position 3 of the unlocked list sits in cell 4.
    EXPECT_EQ(at, 1 + pos);
    EXPECT_TRUE(Frames(locked->id, false, true));
    // The row's offset can lie beyond the end of the content, so the expected value is capped at
    // the largest offset. A hero in cell 9 is in the second row and asks for 97, or less if the
    // grid ends sooner.
    EXPECT_FLOAT_EQ(v->heroScroller->scrollRect->offset().y,
                    std::min(v->heroScroller->scrollRect->MaxOffset().y, VersusHeroScroller::RowOffset(at)));
}

// The cases sit on the row borders: index 7 still belongs to the first row and gives 0, index 8
// starts the second and gives 97, and index 16 starts the third and gives twice 97, which is 194.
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

TEST_F(Versus, ATrialVideoOpensTheDaysTrialHeroesToThePlayer) {
    auto trial = TrialIds();
    ASSERT_GE(trial.size(), 2u);
    const int first = trial[0], second = trial[1];
    // Before the video, a tap on a trial hero opens the offer and leaves the player on Random.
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
    hub->Reward_Reload();
    Step(3);

    primary_->plays = {Play::Watch};
    v->WatchAdsToTrial();
    Seconds(1);
    // One watched video opens the whole group, not just the hero that was tapped. The tapped hero
    // is remembered while the video plays and becomes the player's pick when it ends.
    EXPECT_TRUE(db->trialAds);
    EXPECT_FALSE(Shown(v->panelTrial.get()));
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
    // The trial hero goes back to its place among the locked ones. With 6 unlocked heroes and
    // position 2 in the locked list it lands in cell 6 + 1 + 2 = 9, the 1 being Random.
    auto pos = std::find_if(locked.begin(), locked.end(), [&](auto& u) { return u->id == first; }) - locked.begin();
    EXPECT_EQ(Index(first), static_cast<int>(db->GetUnlockHeroes().size() + 1 + pos))
        << "the locked heroes in their list order";
}

// Mends: a result acts on what it was asked for; a trial pick is dropped with its day; the
// launch record's trial flag follows the player's pick.
TEST_F(Versus, AnUnlockVideoCountsForTheHeroAskedForWhateverIsSelectedWhenItEnds) {
    auto asked = LockedOutsideTrial(UnlockType::Video);
    auto other = LockedOutsideTrial(UnlockType::Coin);
    ASSERT_TRUE(asked && other);
    Tap(asked->id);
    // Hold keeps the video running until EndHeld, which leaves time to close the panel and open it
    // for another hero in between.
    primary_->plays = {Play::Hold};
    ASSERT_TRUE(PressUnlock(PanelButtons()));
    Step(3);
    ASSERT_TRUE(primary_->holding());
    v->HidePanelUnlock();
    Tap(other->id);
    primary_->EndHeld(true);
    Seconds(1);
    EXPECT_EQ(asked->progress, 1);
    EXPECT_EQ(other->progress, 0);
    EXPECT_EQ(v->panelUnlockCtrl->unlockStatusCtrl->shownIcon(), UnlockStatusCtrl::kCoin)
        << "the open panel keeps the hero it shows";
    // A listener left in this static list would also answer the next video and count it for the
    // wrong hero.
    EXPECT_TRUE(StoreCtrl::unlockResult.Empty());
}

// A watched unlock video shows its count on the panel, its button and the hero's cell alike; a
// second press while the video plays asks for no second one.
TEST_F(Versus, AWatchedUnlockVideoCountsOnceAndShowsOnThePanelAndTheCell) {
    auto video = LockedOutsideTrial(UnlockType::Video);
    ASSERT_TRUE(video);
    Tap(video->id);
    // For a video hero the price is the number of videos to watch: with a price of 3 the labels go
    // from "watch 0/3" to "watch 1/3".
    const std::string of = "/" + ae::fmt::Plain(video->price);
    EXPECT_EQ(Cell(video->id)->statusTxt->text, "watch 0" + of);
    primary_->plays = {Play::Hold};
    ASSERT_TRUE(PressUnlock(PanelButtons()));
    Step(3);
    ASSERT_TRUE(primary_->holding());
    // The result of this press is ignored on purpose. Whether the button takes it does not matter,
    // as long as playCount and progress both stay at one.
    PressUnlock(PanelButtons());
    Step(3);
    primary_->EndHeld(true);
    Seconds(1);
    EXPECT_EQ(video->progress, 1);
    EXPECT_EQ(primary_->playCount, 1);
    EXPECT_EQ(v->panelUnlockCtrl->unlockStatusCtrl->label->text, "watch 1" + of);
    EXPECT_EQ(VideoButton(PanelButtons())->textVideo->text, "watch 1" + of);
    EXPECT_EQ(Cell(video->id)->statusTxt->text, "watch 1" + of);
    EXPECT_TRUE(StoreCtrl::unlockResult.Empty());
}

// A cell's price comes with the mark of its currency.
TEST_F(Versus, CellPricesShowTheirCurrency) {
    struct Case {
        UnlockType type;
        bool coin, gem;
    };
    // A video price carries neither mark. Both marks are still looked up and dereferenced in every
    // case, so a strip needs the two child objects even when both are switched off.
    for (Case c : {Case{UnlockType::Coin, true, false}, Case{UnlockType::Gem, false, true}, Case{UnlockType::Video, false, false}}) {
        auto u = LockedOutsideTrial(c.type);
        ASSERT_TRUE(u);
        ae::GameObject* strip = Cell(u->id)->statusTxt->gameObject();
        EXPECT_TRUE(strip->activeSelf());
        EXPECT_EQ(ui::Find(strip, "Coin")->activeSelf(), c.coin) << u->id;
        EXPECT_EQ(ui::Find(strip, "Gem")->activeSelf(), c.gem) << u->id;
    }
}

TEST_F(Versus, ATrialPickIsDroppedWhenItsDayHasPassed) {
    const int id = TrialIds().at(0);
    // Marks the video as watched without playing one. This and the reload must come before the
    // tap, which would otherwise open the trial offer instead of making the pick.
    db->UpdateTrialAdsSuccess();
    v->heroScroller->ReloadData();
    Tap(id);
    ASSERT_EQ(v->playerHeroId, id);
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Step(1);
    const auto before = db->battleInfo;

    // Only the clock moves here; the pick and the grid stay as they were, so it is the press on
    // Fight that has to notice the new day.
    now_ = now_.AddDays(1);
    Fight();
    EXPECT_EQ(db->battleInfo, before) << "no launch with yesterday's trial";
    // The refused launch also cleans up: the side falls back to Random, its trial flag is cleared,
    // and yesterday's video no longer counts.
    EXPECT_EQ(v->playerHeroId, -1);
    EXPECT_FALSE(v->playerTrial);
    EXPECT_FALSE(db->trialAds);
    // Returns to the player's side, where the new day's group must be on offer again and locked
    // until another video is watched.
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnRepick"));
    Step(1);
    ASSERT_FALSE(TrialIds().empty());
    for (int t : TrialIds()) EXPECT_TRUE(Cell(t)->showsLockedTrial()) << t;
    ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
    Fight();
    EXPECT_TRUE(db->battleInfo && db->battleInfo != before) << "the next press fights";
}

// A run left open past midnight: however the view notices the new day, the grid offers exactly
// the new day's trial group, and yesterday's trial heroes are plain locked cells.
TEST_F(Versus, ADateChangeMidRunShowsExactlyTheNewDaysTrialGroup) {
    struct Case {
        const char* how;
        std::function<void()> notice;
    };
    // The cases share one view and run in order, each moving the clock one more day, so every
    // notice must leave the player's side active and a usable trial group for the next one.
    const Case cases[] = {
        {"the view opened again", [&] {
             gm->ShowMainView();
             Step(1);
             gm->GoToVersusMode();
             Step(1);
         }},
        {"a trial cell tapped", [&] { Tap(TrialIds().at(0)); }},
        {"Fight pressed", [&] {
             // Fight can be pressed only after the turn has passed to the opponent, and Repick
             // then gives the turn back for whatever case follows.
             ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnPick"));
             Step(1);
             Fight();
             ASSERT_TRUE(ui::Click(canvas(), "Views/ModeVersus/BtnRepick"));
             Step(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        v->HidePanelTrial();
        // Read before the clock moves, while the grid still shows the old group.
        const std::vector<int> yesterday = TrialIds();
        ASSERT_FALSE(yesterday.empty());
        now_ = now_.AddDays(1);
        c.notice();
        // Built after the notice, from the database alone. Walking the locked list gives the ids
        // in the order the grid should have, so the comparison checks order as well as membership.
        std::vector<int> want;
        for (auto& u : db->GetLockHeroes())
            if (std::find(db->trialHeroes.begin(), db->trialHeroes.end(), u->id) != db->trialHeroes.end())
                want.push_back(u->id);
        EXPECT_EQ(TrialIds(), want);
        // A second list, by looks instead of by the trial flag. The two must agree, or a cell
        // would look like a trial hero and not act like one.
        std::vector<int> tryCells;
        for (auto& e : v->heroScroller->elements)
            if (e->showsLockedTrial()) tryCells.push_back(e->heroId());
        EXPECT_EQ(tryCells, want);
        EXPECT_LE(tryCells.size(), db->trialHeroes.size());
        for (int id : yesterday) {
            // A hero may be in the group two days running, so only those that dropped out are
            // checked. With 4 and 7 yesterday and 7 and 9 today, only 4 must have lost its flag.
            if (std::find(want.begin(), want.end(), id) == want.end()) {
                EXPECT_FALSE(Cell(id)->trial()) << id;
            }
        }
    }
}

// Picks a trial hero and then an ordinary one, so a flag that was set once and not cleared would
// show both in the view and in the launch record.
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

// The second grid, on the recycling scroll view, writes the same picks as the view's own grid
// for the same taps.
TEST_F(Versus, TheRecyclingGridsPicksMatchThePlainGrids) {
    // A recycling grid keeps cells only for the rows in view, so its area has to be large enough
    // for every hero tapped below to have a live cell.
    MultiSelectHeroController* multi = hero_widgets::VersusMultiGrid(root, "Multi", ui::Center(0, 0, 600, 2400));
    Step(1);
    auto unlocked = db->GetUnlockHeroes();
    auto trial = TrialIds();
    auto locked = LockedOutsideTrial(UnlockType::Coin);
    ASSERT_TRUE(unlocked.size() >= 2 && trial.size() >= 2 && locked);
    const int a = unlocked[0]->id, b = unlocked[1]->id, t1 = trial[0], t2 = trial[1], l = locked->id;
    // These share one int list with hero ids and with -1 for Random, so they must stay outside the
    // range of ids.
    constexpr int kPick = 1000, kRepick = 1001, kVideo = 1002;  // steps besides a tap on a hero id
    struct Case {
        const char* name;
        std::vector<int> steps;
    } cases[] = {
        {"a hero", {a}},
        {"random", {-1}},
        {"the player's hero on the opponent's side", {a, kPick, a}},
        {"both sides", {a, kPick, b}},
        {"random for the opponent", {a, kPick, -1}},
        {"a locked hero", {l}},
        {"a trial hero before the video", {t1}},
        {"a trial hero on the opponent's side", {kPick, t1}},
        {"a trial hero after the video", {kVideo, t1}},
        {"the player's trial pick on the opponent's side", {kVideo, t1, kPick, t1}},
        {"another trial hero on the opponent's side", {kVideo, t1, kPick, t2}},
        {"repick", {a, kPick, b, kRepick, -1}},
    };
    // The defaulted comparison covers all members, so a field added here is compared without
    // further work. It must then also be filled in at the matching position where run returns.
    struct Outcome {
        int player, com, lock, trialId;
        bool playerTrial, unlockPanel, trialPanel;
        bool operator==(const Outcome&) const = default;
    };
    // Both grids act on the same view and database, so each run has to begin from the same state.
    // The picks, remembered ids and trial flag are put back first and the grids loaded last,
    // because the cells show that state.
    auto reset = [&] {
        v->HidePanelUnlock();
        v->HidePanelTrial();
        v->RepickHero();
        v->SelectedPlayerHero(-1);
        v->SelectedComHero(-1);
        v->lockHeroId = v->trialHeroId = -1;
        db->trialAds = false;
        v->heroScroller->HardReloadData(-1);
        multi->LoadData();
        Step(1);
    };
    // Inactive cells are left out and cells without data are skipped, so only a cell that is
    // showing the hero can be tapped. Null means the hero has no live cell.
    auto multiCell = [&](int id) -> MultiSelectHeroViewCell* {
        for (auto* c : multi->gameObject()->GetComponentsInChildren<MultiSelectHeroViewCell>(false))
            if (c->cellData && c->cellData->heroId() == id) return c;
        return nullptr;
    };
    // Plays the same steps through either grid; just the taps on heroes take a different path,
    // while turn changes and the video go straight to the view and the database. A difference in
    // the outcome therefore comes from the grids' tap handling.
    auto run = [&](const std::vector<int>& steps, bool useMulti) {
        reset();
        for (int step : steps) {
            if (step == kPick) {
                v->PickPlayerHero();
                multi->ReloadData();
            } else if (step == kRepick) {
                v->RepickHero();
                multi->ReloadData();
            } else if (step == kVideo) {
                db->UpdateTrialAdsSuccess();
                v->heroScroller->ReloadData();
                multi->LoadData();
            } else if (useMulti) {
                MultiSelectHeroViewCell* c = multiCell(step);
                if (!c) {
                    // A fatal assert is not possible in a lambda that returns a value, so the
                    // missing cell is recorded as a failure and the step is skipped.
                    ADD_FAILURE() << "no multi cell for " << step;
                    continue;
                }
                c->OnSelected();
            } else {
                Tap(step);
            }
            Step(1);
        }
        return Outcome{v->playerHeroId, v->comHeroId, v->lockHeroId, v->trialHeroId, v->playerTrial,
                       Shown(v->panelUnlockCtrl.get()), Shown(v->panelTrial.get())};
    };
    for (const Case& c : cases) {
        // The plain run finishes before the recycled one starts, and its result is a copy of the
        // values, so the reset in between cannot change it. For the repick case both should end
        // with the player on -1 and the opponent still on b.
        Outcome plain = run(c.steps, false), recycled = run(c.steps, true);
        EXPECT_TRUE(plain == recycled) << c.name << ": player " << plain.player << "/" << recycled.player << ", com "
                                       << plain.com << "/" << recycled.com << ", lock " << plain.lock << "/"
                                       << recycled.lock << ", trial " << plain.trialId << "/" << recycled.trialId
                                       << ", panels " << plain.unlockPanel << plain.trialPanel << "/"
                                       << recycled.unlockPanel << recycled.trialPanel;
    }
    // And the picks are made, not both refused.
    Outcome both = run({a, kPick, b}, true), trialPick = run({kVideo, t1}, true);
    EXPECT_EQ(both.player, a);
    EXPECT_EQ(both.com, b);
    EXPECT_EQ(trialPick.player, t1);
    EXPECT_TRUE(trialPick.playerTrial);
    // The multi grid's order: Random, unlocked, the day's trial heroes, the other locked heroes.
    std::vector<int> ids;
    for (auto& item : multi->_data) ids.push_back(item->heroId());
    // The last run reloaded both grids after its video step, so the two orders are compared in the
    // same state, with the trial open.
    EXPECT_EQ(ids, Ids());
}

}  // namespace
