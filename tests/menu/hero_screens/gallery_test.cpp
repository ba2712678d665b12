// The hero gallery: the hero it shows on each visit, its unlocks (gems, a refused payment,
// videos, a video answered after another hero was shown).
#include "data/db.h"
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"
#include "menu/hero_screens/unlock/unlock_status_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "menu/rewards/panel_notify_ctrl.h"
#include "menu/rewards/panel_receive_items_ctrl.h"
#include "tests/menu/hero_widgets_fixture.h"

namespace ui = ae::ui;
using Play = ae::ScriptedVideoSource::PlayOutcome;

namespace {

// The helpers read the live view through HeroesViewCtrl::Instance with no null check, so Open has
// to run before Tap, IndexOf, Framed, ContentY or Buttons. Heroes are named by id, and positions
// are looked up from ids when needed.
class Gallery : public HeroWidgetsTest {
protected:
    // One step passes before the view is read. The result is null when no view instance exists,
    // which the tests catch by asserting it or by their first use of V().
    HeroesViewCtrl* Open() {
        gm->ShowView("Heroes");
        Step(1);
        return HeroesViewCtrl::Instance.get();
    }
    void Leave() {
        gm->ShowMainView();
        Step(1);
    }
    HeroesViewCtrl* V() const { return HeroesViewCtrl::Instance.get(); }
    ae::GameObject* View() const { return V()->gameObject(); }
    // The element is dereferenced before the click, so the id must be in the list. A failed ASSERT
    // here leaves only Tap, and the test goes on.
    void Tap(int id) { ASSERT_TRUE(ui::Click(V()->heroesScroller->ElementOf(id)->gameObject(), "")); }
    int IndexOf(int id) const {
        const auto& els = V()->heroesScroller->elements;
        for (std::size_t i = 0; i < els.size(); ++i)
            if (els[i]->heroId() == id) return static_cast<int>(i);
        return -1;
    }
    // Gathers each framed element instead of stopping at the first, so comparing with a one-id
    // vector checks both that the right hero is framed and that no earlier frame stayed on.
    std::vector<int> Framed() const {
        std::vector<int> ids;
        for (const auto& e : V()->heroesScroller->elements)
            if (e->selectedFrameObj->activeSelf()) ids.push_back(e->heroId());
        return ids;
    }
    float ContentY() const { return V()->heroesScroller->scrollView->offset().y; }
    ae::GameObject* Buttons() const { return ui::Find(View(), "UnlockStatus/Buttons"); }
    bool Unlock() const { return PressUnlock(Buttons()); }
};

TEST_F(Gallery, TheFirstVisitShowsTheFirstUnlockedHeroAndLaterOnesTheLastShown) {
    ASSERT_TRUE(Open());
    int first = db->GetUnlockHeroes()[0]->id;
    EXPECT_EQ(V()->selectedHeroId, first);
    EXPECT_EQ(Framed(), std::vector<int>{first});
    EXPECT_FLOAT_EQ(ContentY(), 0);

    struct Case {
        int index;
        float y;
    };
    // The order makes the offset move both ways: 0 to 125, on to 250, then back to 0 for index 1.
    // An offset merely kept from the visit before would fail the last row.
    for (Case c : {Case{4, 125}, Case{7, 250}, Case{1, 0}}) {
        SCOPED_TRACE(c.index);
        int id = V()->heroesScroller->elements[static_cast<std::size_t>(c.index)]->heroId();
        Tap(id);
        Leave();
        Open();
        EXPECT_EQ(V()->selectedHeroId, id);
        EXPECT_EQ(Framed(), std::vector<int>{id});
        EXPECT_FLOAT_EQ(ContentY(), c.y);
    }

    // A hero unlocked elsewhere shows unlocked on the next visit, among the unlocked.
    auto coin = FirstLocked(UnlockType::Coin);
    ASSERT_TRUE(coin);
    Leave();
    // The price is added on top of the present balance, so the coins suffice whatever the player
    // held.
    db->AddCoins(static_cast<int>(coin->price));
    ASSERT_TRUE(db->UnlockHeroByCoins(coin->id));
    Open();
    // With n heroes unlocked after the purchase, the unlocked ones take indexes 0 to n-1, so a
    // smaller index than n means the hero has moved out of the locked part.
    EXPECT_LT(IndexOf(coin->id), static_cast<int>(db->GetUnlockHeroes().size()));
    EXPECT_FALSE(V()->heroesScroller->ElementOf(coin->id)->statusTxt->gameObject()->activeSelf());
}

TEST_F(Gallery, UnlocksByGemsAndVideosCountForTheHeroAskedFor) {
    auto gem = FirstLocked(UnlockType::Gem);
    // With no locked gem hero a coin hero takes its place. That is why both balances are emptied
    // and later both are filled: the same steps then fit either currency.
    if (!gem) gem = FirstLocked(UnlockType::Coin);
    ASSERT_TRUE(gem);
    Open();
    Tap(gem->id);

    // Too few: the notice, nothing changes.
    db->AddGems(-db->player()->gems);
    db->AddCoins(-db->player()->coins);
    ASSERT_TRUE(Unlock());
    EXPECT_TRUE(Shown(gm->panelNotify->gameObject()));
    EXPECT_FALSE(gem->status);
    gm->HidePanelNotify();

    // Counted before the payment, because the list order and the header are both checked against
    // one more than this. With 9 before, the new hero may stand at index 0 to 9 and the header
    // must contain 10.
    std::size_t before = db->GetUnlockHeroes().size();
    db->AddGems(static_cast<int>(gem->price));
    db->AddCoins(static_cast<int>(gem->price));
    ASSERT_TRUE(Unlock());
    EXPECT_TRUE(gem->status);
    EXPECT_TRUE(Shown(gm->panelReceive->gameObject()));
    EXPECT_LT(IndexOf(gem->id), static_cast<int>(before + 1));
    EXPECT_EQ(Framed(), std::vector<int>{gem->id});
    EXPECT_FALSE(V()->previewCtrl->iconLockObj->activeSelf());
    EXPECT_NE(ui::Find<ae::UILabel>(View(), "Header")->text.find(std::to_string(before + 1)), std::string::npos);
    gm->HidePanelReceiveReward();

    // A video hero at 9 of 10: an unfinished video leaves 9/10, a watched one unlocks it.
    auto video = FirstLocked(UnlockType::Video);
    ASSERT_TRUE(video);
    video->price = 10;
    // One step short of the price, so a single counted video separates the two outcomes: 9 stays
    // locked and 10 unlocks.
    video->progress = 9;
    Tap(video->id);
    primary_->plays = {Play::Skip};
    ASSERT_TRUE(Unlock());
    Seconds(1);
    EXPECT_EQ(video->progress, 9);
    EXPECT_EQ(V()->unlockStatusCtrl->label->text, "watch 9/10");
    // The rewarded video is loaded again and given three steps before the next press asks for one.
    hub->Reward_Reload();
    Step(3);
    primary_->plays = {Play::Watch};
    ASSERT_TRUE(Unlock());
    Seconds(1);
    EXPECT_TRUE(video->status);
    EXPECT_TRUE(Shown(gm->panelReceive->gameObject()));
    gm->HidePanelReceiveReward();
    hub->Reward_Reload();
    Step(3);

    // A video held while another hero is shown: it counts for the one asked for; the shown one stays.
    auto other = FirstLocked(UnlockType::Video);
    auto coin = FirstLocked(UnlockType::Coin);
    ASSERT_TRUE(other && coin);
    // The price is set one above the progress, so progress 0 gives price 1. The held video alone
    // is then enough to unlock this hero, and a step credited elsewhere shows in its status.
    other->price = static_cast<float>(other->progress + 1);
    Tap(other->id);
    primary_->plays = {Play::Hold};
    ASSERT_TRUE(Unlock());
    Step(3);
    ASSERT_TRUE(primary_->holding());
    // The selection moves while the video is still pending. Ending the video first would let the
    // asked-for and the shown hero be the same, and the test would prove nothing.
    Tap(coin->id);
    primary_->EndHeld(true);
    Seconds(1);
    EXPECT_TRUE(other->status);
    EXPECT_FALSE(coin->status);
    EXPECT_EQ(V()->selectedHeroId, coin->id);
    EXPECT_EQ(Framed(), std::vector<int>{coin->id});
    // The unlock did happen, but the panel stays closed because the player is looking at another
    // hero.
    EXPECT_FALSE(Shown(gm->panelReceive->gameObject()));
    EXPECT_FALSE(VideoButton(Buttons())->waiting());
    // unlockResult is static and outlives any view, so a subscriber left behind would hear the
    // next hero's video. The answered request must have removed its own.
    EXPECT_TRUE(StoreCtrl::unlockResult.Empty());
}

}  // namespace
