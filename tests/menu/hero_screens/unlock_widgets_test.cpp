// The unlock buttons and status widgets: paying with coins and gems against the balance, a video
// that fails, the button and the line each record shows, and the unlocked-heroes header.
#include "data/heroes_data.h"
#include "menu/hero_screens/chooser/unlock_status_btn_ctrl.h"
#include "menu/hero_screens/grids/select_heroes_controller.h"
#include "menu/hero_screens/unlock/btn_unlock_coin.h"
#include "menu/hero_screens/unlock/btn_unlock_gem.h"
#include "menu/hero_screens/unlock/btn_unlock_hero_ctrl.h"
#include "menu/hero_screens/unlock/btn_unlock_spin.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/hero_screens/unlock/btn_unlock_video.h"
#include "menu/hero_screens/widgets/hero_widgets.h"
#include "menu/hero_screens/widgets/heroes_header_ctrl.h"
#include "menu/rewards/panel_notify_ctrl.h"
#include "menu/rewards/panel_receive_items_ctrl.h"
#include "tests/menu/hero_widgets_fixture.h"

using Play = ae::ScriptedVideoSource::PlayOutcome;
namespace ui = ae::ui;

namespace {

// Most tests build their widgets under the fixture's root and use records from db. Those records
// are shared, so a test that borrows one and changes its type or price puts the old values back
// when later steps rely on them.
class UnlockWidgets : public HeroWidgetsTest {
protected:
    // Adds the difference, since db is only asked to add: from 120 coins to 99 it adds -21. Any
    // kind other than Coin is treated as gems.
    void SetBalance(UnlockType kind, int amount) {
        EntityPlayer* p = db->player();
        if (kind == UnlockType::Coin)
            db->AddCoins(amount - p->coins);
        else
            db->AddGems(amount - p->gems);
    }
    int Balance(UnlockType kind) { return kind == UnlockType::Coin ? db->player()->coins : db->player()->gems; }
    // The panel pointer may still be null when the panel has not been used, and that counts as not
    // shown.
    bool NoticeShown() { return gm->panelNotify && Shown(gm->panelNotify->gameObject()); }
    bool ReceiveShown() { return gm->panelReceive && Shown(gm->panelReceive->gameObject()); }
};

TEST_F(UnlockWidgets, PayingAgainstBalancesBelowAtAndAboveThePrice) {
    struct Case {
        UnlockType kind;
        int offset;  // balance minus price
        bool unlocks;
    };
    // The rows sit right around the limit: one below the price is refused, exactly the price is
    // enough. A strict comparison in the payment would fail the rows with offset 0.
    const Case cases[] = {{UnlockType::Coin, -1, false}, {UnlockType::Coin, 0, true}, {UnlockType::Coin, 250, true},
                          {UnlockType::Gem, -1, false},  {UnlockType::Gem, 0, true},  {UnlockType::Gem, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind == UnlockType::Coin ? "coins " : "gems ") + std::to_string(c.offset));
        // Looked up in each round, because a successful row takes its record off the locked list.
        // After a refused row the same hero comes back and is then bought by the next one.
        auto record = FirstLocked(c.kind);
        ASSERT_TRUE(record);
        const int price = static_cast<int>(record->price);
        // The holder with the grid's cell of that hero linked.
        BtnUnlockStatesCtrl* holder = hero_widgets::UnlockButtons(root, "Unlock", ui::Center(0, -200, 240, 60));
        SelectHeroesController* grid = hero_widgets::SingleHeroGrid(root, "Grid", ui::Center(0, 80, 560, 450));
        // Switching the grid off and on loads its items again for this round, so the cells reflect
        // what earlier rows unlocked.
        grid->gameObject()->SetActive(false);
        grid->gameObject()->SetActive(true);
        SelectHeroCellView* cell = nullptr;
        for (auto* v : grid->gameObject()->GetComponentsInChildren<SelectHeroCellView>())
            if (v->unlockData == record) cell = v;
        if (!cell) {  // its row may lie out of sight: the first cell stands in
            cell = grid->gameObject()->GetComponentsInChildren<SelectHeroCellView>()[0];
            cell->SetData(0, std::make_shared<HeroViewData>(record), {});
        }
        holder->ShowUnlockState(record->id);
        // The holder's index for the currency: 1 is the coin button and 2 the gem button. Both the
        // static_casts below and the expected active button depend on this order.
        int k = c.kind == UnlockType::Coin ? 1 : 2;
        ASSERT_EQ(holder->currentActive, k);
        // Links the cell to the holder, so a successful payment can clear the lock on its portrait
        // without reloading the grid.
        holder->SetSelectedCell(cell);
        EXPECT_TRUE(cell->heroAvatarImg->portrait.locked);

        SetBalance(c.kind, price + c.offset);
        // Taken before the payment, as db is shared by all rows and the count grows with each
        // success.
        const int unlockedBefore = static_cast<int>(db->GetUnlockHeroes().size());
        if (c.kind == UnlockType::Coin)
            static_cast<BtnUnlockCoin*>(holder->btns[1].get())->UnlockHero();
        else
            static_cast<BtnUnlockGem*>(holder->btns[2].get())->UnlockHero();

        EXPECT_EQ(record->status, c.unlocks);
        // A success leaves price + offset - price, which is just the offset: 250 extra coins
        // remain 250. A refusal leaves the balance untouched, and price - 1 is right because -1 is
        // the only refused offset. A refused row with another offset would need this changed.
        EXPECT_EQ(Balance(c.kind), c.unlocks ? c.offset : price - 1);
        EXPECT_EQ(NoticeShown(), !c.unlocks) << "the unlock-failed notice";
        EXPECT_EQ(ReceiveShown(), c.unlocks) << "the hero on the received-items panel";
        // A success moves the holder to index 0, the unlocked state; after a refusal the payment
        // button stays up for another try.
        EXPECT_EQ(holder->currentActive, c.unlocks ? 0 : k);
        EXPECT_EQ(cell->heroAvatarImg->portrait.locked, !c.unlocks);
        EXPECT_EQ(static_cast<int>(db->GetUnlockHeroes().size()), unlockedBefore + (c.unlocks ? 1 : 0));
        if (c.unlocks) {
            // Paid once: a second click is refused.
            holder->btns[k]->gameObject()->SetActive(true);
            // Measured after the first payment, so the comparison covers the second click alone.
            // The button had to be shown again by hand, since the unlock had hidden it.
            int after = Balance(c.kind);
            if (c.kind == UnlockType::Coin)
                static_cast<BtnUnlockCoin*>(holder->btns[1].get())->UnlockHero();
            else
                static_cast<BtnUnlockGem*>(holder->btns[2].get())->UnlockHero();
            EXPECT_EQ(Balance(c.kind), after);
        }
        // Closes the notice or the received-items panel. Left open, it would make the next row see
        // a panel that its own payment did not bring up.
        while (gm->CloseTopPanel()) {
        }
        // The next round builds widgets with the same names, so these are removed, and the step
        // gives the removal a frame to take effect.
        ae::Destroy(holder->gameObject());
        ae::Destroy(grid->gameObject());
        Step(1);
    }
}

TEST_F(UnlockWidgets, AFailedVideoUnlocksNothingAndACompletedOneCountsForTheHeroAskedFor) {
    auto record = FirstLocked(UnlockType::Video);
    ASSERT_TRUE(record);
    BtnUnlockStatesCtrl* holder = hero_widgets::UnlockButtons(root, "Unlock", ui::Center(0, -200, 240, 60));
    holder->ShowUnlockState(record->id);
    // Index 3 is the video button; the cast on the next line is valid only for that slot.
    ASSERT_EQ(holder->currentActive, 3);
    auto* video = static_cast<BtnUnlockVideo*>(holder->btns[3].get());
    EXPECT_EQ(video->textVideo->text, "watch 0/" + ae::fmt::Plain(record->price));

    std::vector<bool> told;
    // unlockResult is a static event and carries only a success flag, not a hero. Collecting the
    // flags shows how many answers came as well as what they were.
    StoreCtrl::unlockResult.Subscribe([&](bool v) { told.push_back(v); });
    // A video that fails to play and one that is skipped must end alike: no progress, no unlock
    // and a false answer.
    for (Play outcome : {Play::Fail, Play::Skip}) {
        primary_->plays = {outcome};
        video->UnlockHero();
        Seconds(1);
        EXPECT_EQ(record->progress, 0);
        EXPECT_FALSE(record->status);
        // The next press needs a loaded video, so one is requested and given three steps.
        hub->Reward_Reload();
        Step(3);
    }
    // One answer for each of the two attempts, both false. It is checked before the held video,
    // whose successful end is a different case.
    EXPECT_EQ(told, (std::vector<bool>{false, false}));

    // A held video; meanwhile the holder moves to another hero: the step goes to the one asked for.
    primary_->plays = {Play::Hold};
    video->UnlockHero();
    Step(3);
    // If the video were not held here, the hero would be changed after the answer and not during
    // the wait, and the checks below would mean nothing.
    ASSERT_TRUE(primary_->holding());
    auto other = FirstLocked(UnlockType::Coin);
    // The holder now shows a coin hero, so a request that looked up the holder's current hero on
    // completion would credit the wrong record.
    holder->ShowUnlockState(other->id);
    primary_->EndHeld(true);
    Seconds(1);
    // The failed and skipped videos left the progress at 0, so this single step comes from the
    // held one.
    EXPECT_EQ(record->progress, 1);
    EXPECT_EQ(other->progress, 0);
    EXPECT_EQ(holder->currentActive, 1) << "the holder stays on the hero it shows";
}

TEST_F(UnlockWidgets, TheButtonEachRecordSelects) {
    BtnUnlockStatesCtrl* holder = hero_widgets::UnlockButtons(root, "Unlock", ui::Center(0, -200, 240, 60));
    struct Case {
        const char* name;
        EntityUnlock record;
        int button;
    };
    // ButtonFor looks only at the record passed in, so these are built in place and all share id
    // 1. Being unlocked wins over the type: the first row is a coin record and still gives 0. A
    // spin record gives 4 for a price above zero and 5 for zero, and 0.001 gives 4, so the price
    // must not be cut to an integer first. Login gift and free share 6.
    const Case cases[] = {
        {"unlocked", EntityUnlock(1, true, UnlockType::Coin, 100, true), 0},
        {"coin", EntityUnlock(1, false, UnlockType::Coin, 18000, true), 1},
        {"gem", EntityUnlock(1, false, UnlockType::Gem, 30, true), 2},
        {"video", EntityUnlock(1, false, UnlockType::Video, 10, true), 3},
        {"spin with a count", EntityUnlock(1, false, UnlockType::Spin, 1, true), 4},
        {"spin without one", EntityUnlock(1, false, UnlockType::Spin, 0, true), 5},
        {"a tiny spin price still counts", EntityUnlock(1, false, UnlockType::Spin, 0.001f, true), 4},
        {"login gift", EntityUnlock(1, false, UnlockType::LoginGift, 7, true), 6},
        {"free", EntityUnlock(1, false, UnlockType::Free, 0, true), 6},
    };
    for (const Case& c : cases) EXPECT_EQ(BtnUnlockStatesCtrl::ButtonFor(c.record), c.button) << c.name;

    // Shown through the holder: one button at a time, the fight button for unlocked heroes only.
    holder->btnFight = ui::Button(root, "BtnFight", ui::Center(0, 0, 10, 10), "", ae::Color::White());
    // ShowUnlockState takes an id and looks the record up in db, so a real coin hero is turned
    // into a spin hero for a while.
    auto spin = db->GetUnlockHeroStatus(FirstLocked(UnlockType::Coin)->id);
    // Kept so that the borrowed record can be put back.
    UnlockType oldType = spin->type;
    float oldPrice = spin->price;
    spin->type = UnlockType::Spin;
    spin->price = 1;
    holder->ShowUnlockState(spin->id);
    EXPECT_EQ(holder->currentActive, 4);
    EXPECT_EQ(static_cast<BtnUnlockSpin*>(holder->btns[4].get())->textSpin->text, "spin 0/1 to get");
    EXPECT_FALSE(holder->btnFight->interactable);
    // Checks every slot, not just the active one, because a button left on from an earlier state
    // would overlap the new one.
    for (int i = 0; i < BtnUnlockStatesCtrl::kButtons; ++i) EXPECT_EQ(holder->btns[i]->gameObject()->activeSelf(), i == 4);
    // The button already shown is refilled for the new hero, not hidden and shown again.
    spin->type = oldType;
    spin->price = oldPrice;
    auto video = FirstLocked(UnlockType::Video);
    video->type = UnlockType::Spin;
    float videoPrice = video->price;
    // A price other than the first hero's 1 makes the refill visible: the text has to go from 0/1
    // to 0/3 on the same button.
    video->price = 3;
    int enables = 0;
    // A small probe placed on the button's object: its OnEnable runs whenever that object is
    // switched on, so it counts each hide-and-show.
    struct Count : ae::Behaviour {
        int* n = nullptr;
        void OnEnable() override { ++*n; }
    };
    holder->btns[4]->gameObject()->AddComponentInit<Count>([&](Count& k) { k.n = &enables; });
    // Adding the probe to an active object enables it at once, so that first count is cleared.
    enables = 0;
    holder->ShowUnlockState(video->id);
    // Still zero: the slot is the same as before, so the holder may only fill in the new hero and
    // must not toggle the object.
    EXPECT_EQ(enables, 0);
    EXPECT_EQ(holder->btns[4]->heroId, video->id);
    EXPECT_EQ(static_cast<BtnUnlockSpin*>(holder->btns[4].get())->textSpin->text, "spin 0/3 to get");
    // The record goes back to its own type and price before the last check, which relies only on
    // what the holder already shows.
    video->type = UnlockType::Video;
    video->price = videoPrice;
    // An unknown hero changes nothing.
    holder->ShowUnlockState(HeroesData::kCount + 3);
    // The id is past the catalogue, so no record is found and the spin button of the previous hero
    // stays.
    EXPECT_EQ(holder->currentActive, 4);
}

TEST_F(UnlockWidgets, StatusLinesIconsAndButtons) {
    auto* plain = hero_widgets::UnlockStatus(root, "Status", ui::Center(0, 0, 420, 50));
    // The final true asks for the variant with a second button, and the cast depends on it:
    // without the flag the object would not be an UnlockStatusBtnCtrl.
    auto* withBtn = static_cast<UnlockStatusBtnCtrl*>(hero_widgets::UnlockStatus(root, "StatusBtn", ui::Center(0, 100, 420, 50), {}, true));
    struct Case {
        const char* name;
        EntityUnlock record;
        const char* label;  // nullptr: left as it was
        int icon;
        bool unlockPressable;
    };
    // The formats differ by type: 18000 gets a thousands separator, 5 gems are padded to "05", the
    // video count has a word before it, and spins and login days are bare counts. The free row
    // comes after the login gift, so its coin icon is set by the call and not left over. Only the
    // login gift cannot be pressed, as its hero is not bought here.
    const Case cases[] = {
        {"coin", EntityUnlock(1, false, UnlockType::Coin, 18000, true), "18,000", UnlockStatusCtrl::kCoin, true},
        {"gem", EntityUnlock(1, false, UnlockType::Gem, 5, true), "05", UnlockStatusCtrl::kGem, true},
        {"video", EntityUnlock(1, false, UnlockType::Video, 10, true), "watch 0/10", UnlockStatusCtrl::kVideo, true},
        {"spin", EntityUnlock(1, false, UnlockType::Spin, 20, true), "0/20", UnlockStatusCtrl::kSpin, true},
        {"login gift", EntityUnlock(1, false, UnlockType::LoginGift, 7, true), "0/7", UnlockStatusCtrl::kLoginGift,
         false},
        {"free", EntityUnlock(1, false, UnlockType::Free, 0, true), nullptr, UnlockStatusCtrl::kCoin, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variants go through the same rows, so the one with the extra button has to keep all
        // the plain one's behaviour.
        for (UnlockStatusCtrl* w : {plain, static_cast<UnlockStatusCtrl*>(withBtn)}) {
            // A marker text is written first. It tells a label that was set from one that was left
            // alone, which is what the free row expects.
            w->label->text = "before";
            w->SetUnlockStatus(c.record);
            EXPECT_EQ(w->label->text, c.label ? c.label : "before");
            EXPECT_EQ(w->shownIcon(), c.icon);
            EXPECT_TRUE(w->iconImg->gameObject()->activeSelf());
            EXPECT_EQ(w->btnUnlock->interactable, c.unlockPressable);
            EXPECT_TRUE(w->unlockObj->activeSelf());
            EXPECT_FALSE(w->unlockedObj->activeSelf());
        }
        // For the login gift the two buttons disagree: btnUnlock is off because of the type, while
        // this one stays on as the hero is still locked.
        EXPECT_TRUE(withBtn->btn->interactable) << "the second button follows the lock only";
    }
    // Unlocked: only the groups switch; the count stays in the hidden locked group.
    plain->SetUnlockStatus(EntityUnlock(1, false, UnlockType::Video, 10, true));
    plain->SetUnlockStatus(EntityUnlock(1, true, UnlockType::Video, 10, true));
    EXPECT_EQ(plain->label->text, "watch 0/10");
    EXPECT_FALSE(plain->unlockObj->activeSelf());
    EXPECT_TRUE(plain->unlockedObj->activeSelf());
    withBtn->SetUnlockStatus(EntityUnlock(1, true, UnlockType::Coin, 10, true));
    // This button goes off with the unlocked state, even though the record's coin type would allow
    // a press.
    EXPECT_FALSE(withBtn->btn->interactable);
    // Unlike SetUnlockStatus with an unlocked record, this call also writes the label and hides
    // the icon.
    withBtn->SetUnlocked();
    EXPECT_EQ(withBtn->label->text, "unlocked");
    EXPECT_FALSE(withBtn->iconImg->gameObject()->activeSelf());
    EXPECT_FALSE(withBtn->btn->interactable);

    // Watch or Buy.
    ae::UIButton* b = ui::Button(root, "BtnBuy", ui::Center(0, -100, 100, 40), "Buy", ae::Color::White());
    // The component is added to a finished button and its fields are set by hand, so SetBtnUnlock
    // may be called only after label and iconAdsObj are in place.
    auto* ctrl = b->gameObject()->AddComponent<BtnUnlockHeroCtrl>();
    ctrl->label = ui::Find<ae::UILabel>(b->gameObject(), "Text");
    ctrl->iconAdsObj = ui::Node(b->gameObject(), "Ads");
    ctrl->SetBtnUnlock(EntityUnlock(1, false, UnlockType::Video, 3, true));
    EXPECT_EQ(ctrl->label->text, "Watch");
    EXPECT_TRUE(ctrl->iconAdsObj->activeSelf());
    EXPECT_TRUE(b->interactable);
    // Two things change at once and come from different fields: the gem type gives "Buy" without
    // the ads icon, and the unlocked status turns the button off.
    ctrl->SetBtnUnlock(EntityUnlock(1, true, UnlockType::Gem, 3, true));
    EXPECT_EQ(ctrl->label->text, "Buy");
    EXPECT_FALSE(ctrl->iconAdsObj->activeSelf());
    EXPECT_FALSE(b->interactable);
}

// What each shown button reads: a price with its currency, the video count, the spin count; an
// unlocked hero's button shows nothing to press.
TEST_F(UnlockWidgets, EachButtonReadsItsPriceOrCount) {
    BtnUnlockStatesCtrl* holder = hero_widgets::UnlockButtons(root, "Unlock", ui::Center(0, -200, 220, 52));
    auto shown = [&](const std::string& path) { return Shown(ui::Find(holder->gameObject(), path)); };
    // The label is dereferenced straight away, so the path must exist below the holder; a wrong
    // path crashes instead of failing an expectation.
    auto text = [&](const std::string& path) { return ui::Find<ae::UILabel>(holder->gameObject(), path)->text; };
    auto coin = FirstLocked(UnlockType::Coin), gem = FirstLocked(UnlockType::Gem), video = FirstLocked(UnlockType::Video);
    ASSERT_TRUE(coin && gem && video);
    const float coinPrice = coin->price;
    // A fixed five-digit price shows that the button writes 18000 without a separator, while the
    // status line writes the same price as "18,000".
    coin->price = 18000;
    // One watched video makes the count start at 1, so a label that always wrote 0 would be
    // noticed.
    video->progress = 1;
    struct Case {
        const char* name;
        int heroId;
        const char* button;  // the one shown
        const char* label;   // its text node
        // Owned as a string, because some texts are put together at run time and would not outlive
        // the row as bare pointers.
        std::string text;
        const char* mark;    // shown beside the text, or nullptr
    };
    const Case cases[] = {
        {"coin", coin->id, "BtnUnlockCoin", "BtnUnlockCoin/Price", "18000", "BtnUnlockCoin/Mark"},
        {"gem", gem->id, "BtnUnlockGem", "BtnUnlockGem/Price", ae::fmt::Plain(gem->price), "BtnUnlockGem/Mark"},
        {"video", video->id, "BtnUnlockVideo", "BtnUnlockVideo/Count", "watch 1/" + ae::fmt::Plain(video->price),
         "BtnUnlockVideo/AdsImg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->ShowUnlockState(c.heroId);
        // Exactly the slot whose object carries the expected name may be active, which also ties
        // the node names to the holder's slots.
        for (int i = 0; i < BtnUnlockStatesCtrl::kButtons; ++i)
            EXPECT_EQ(holder->btns[i]->gameObject()->activeSelf(), holder->btns[i]->gameObject()->name == c.button);
        EXPECT_EQ(text(c.label), c.text);
        EXPECT_TRUE(shown(c.mark));
        EXPECT_TRUE(ui::Find<ae::UIButton>(holder->gameObject(), c.button)->IsInteractable());
    }
    EXPECT_EQ(text("BtnUnlockCoin/Caption"), "Buy");
    // Puts the record's own price back; the last part then uses a hero that was unlocked from the
    // start.
    coin->price = coinPrice;

    // A hero unlocked: no button to press.
    holder->ShowUnlockState(db->GetUnlockHeroes()[0]->id);
    EXPECT_EQ(holder->currentActive, 0);
    // The search covers everything shown under the holder, so the unlocked state may have an
    // object of its own but no pressable button in it.
    EXPECT_TRUE(holder->gameObject()->GetComponentsInChildren<ae::UIButton>().empty());
}

TEST_F(UnlockWidgets, HeaderCountsEveryUnlockedRecord) {
    HeroesHeaderCtrl* h = hero_widgets::HeroesHeader(root, "Header", ui::Center(0, 300, 400, 40));
    auto* label = h->GetComponent<ae::UILabel>();
    // The text is already right before any UpdateStatus call, so the header fills itself when it
    // is created.
    EXPECT_EQ(label->text, "unlocked: 9/46");
    auto coin = FirstLocked(UnlockType::Coin);
    SetBalance(UnlockType::Coin, static_cast<int>(coin->price));
    ASSERT_TRUE(db->UnlockHeroByCoins(coin->id));
    // The purchase goes straight through db, so the header is told to count again; one more
    // unlocked record turns 9 into 10 while the total stays 46.
    h->UpdateStatus();
    EXPECT_EQ(label->text, "unlocked: 10/46");
}

// Only a world exists here, with no loaded heroes to count.
TEST(UnlockHeader, LeftAloneBeforeTheGameStateIsLoaded) {
    ae::World world;
    ae::GameObject* go = ae::GameObject::Create("Header");
    // Kept inactive until the label and the header are both on it, so the header's first enable
    // finds a label with text in it.
    go->SetActive(false);
    auto* label = go->AddComponent<ae::UILabel>();
    label->text = "old";
    auto* h = go->AddComponent<HeroesHeaderCtrl>();
    go->SetActive(true);
    // Neither enabling nor a direct call may write a count while there is no state; the single
    // check below covers both.
    h->UpdateStatus();
    EXPECT_EQ(label->text, "old");
}

}  // namespace
