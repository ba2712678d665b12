// Grants on the received-items panel, the collect effect and the counters that count up to the
// announced balance; the notice panel; closing panels with Escape.
#include "data/event_collect_ctrl.h"
#include "engine/ui/format.h"
#include "menu/menu_fixture.h"
#include "menu/rewards/coin_event_ctrl.h"
#include "menu/rewards/gem_event_ctrl.h"
#include "menu/rewards/panel_effect_ctrl.h"
#include "menu/rewards/panel_notify_ctrl.h"
#include "menu/rewards/panel_receive_items_ctrl.h"

namespace menu_test {
namespace {

// Both counters are looked up by canvas path on every call instead of being cached, so the helpers
// stay valid after a test rebuilds the menu.
class Grants : public MenuTest {
protected:
    CoinEventCtrl* coins() const { return ae::ui::Find<CoinEventCtrl>(canvas, "TopBar/Coins/Txt"); }
    GemEventCtrl* gems() const { return ae::ui::Find<GemEventCtrl>(canvas, "TopBar/Gems/Txt"); }
    bool EffectShown() const { return Shown("Panels/PanelEffect"); }
    std::string CoinLabel() const { return coins()->coinTxt()->text; }
};

// Follows one grant along its timeline: the announcement comes 0.5 s after the confirm, the count
// takes about 1 s from there, and the effect panel hides at 1.5 s.
TEST_F(Grants, CreditedFirstThenShownThenCountedUpAfterTheEffect) {
    Start();
    // Read before the credit, because AddCoins changes the balance that the later expectations are
    // measured from.
    const int start = db->player()->coins;
    db->AddCoins(1500);  // the caller credits Db first
    gm->ShowReceiveRewardCoin(1500);
    EXPECT_TRUE(Shown("Panels/PanelReceive"));
    EXPECT_TRUE(Shown("Panels/PanelReceive/Card/Items/ItemCoin"));
    EXPECT_FALSE(Shown("Panels/PanelReceive/Card/Items/ItemGem"));
    EXPECT_FALSE(Shown("Panels/PanelReceive/Card/Items/ItemHero"));
    // The expected text comes from the formatter itself, so this checks the amount; the exact
    // padding is checked against a literal in the next test.
    EXPECT_EQ(gm->panelReceive->textCoin->text, ae::fmt::RightN0(1500));
    Frames(2);
    // The counter shows the old balance until the effect announces the new one.
    EXPECT_EQ(coins()->curCoins(), start);
    ASSERT_TRUE(Click("Panels/PanelReceive/Card/BtnReceive"));
    EXPECT_FALSE(Shown("Panels/PanelReceive"));
    EXPECT_TRUE(EffectShown());
    EXPECT_EQ(gm->panelEffect->coinsEffect->flying(), PanelEffectCtrl::kItems);
    // Stops just short of the announcement, to show that items in flight do not move the counter.
    Seconds(0.45f);
    EXPECT_EQ(coins()->curCoins(), start);
    Seconds(0.1f);  // announced at 0.5 s
    // Now 1.05 s after the confirm and about halfway through the count, so the value must lie
    // strictly between the two balances.
    Seconds(0.5f);
    EXPECT_GT(coins()->curCoins(), start);
    EXPECT_LT(coins()->curCoins(), start + 1500);
    // At 1.55 s both the count and the effect panel have passed their 1.5 s end, with 0.05 s to
    // spare.
    Seconds(0.5f);
    EXPECT_EQ(coins()->curCoins(), start + 1500);
    EXPECT_EQ(CoinLabel(), ae::fmt::Grouped(start + 1500));
    EXPECT_FALSE(EffectShown());  // hidden 1.5 s after the confirm
    EXPECT_EQ(gm->panelEffect->coinsEffect->flying(), 0);
}

// Runs each kind of grant through the same panel, checking which items are visible before the
// confirm and how many pieces fly after it.
TEST_F(Grants, WhatThePanelShowsAndWhatItsConfirmStarts) {
    Start();
    struct Case {
        const char* name;
        std::function<void()> show;
        bool coin, gem, hero;
        int coinFlights, gemFlights;
    };
    // A combined grant leaves out a currency whose amount is zero or negative, such as 0 coins or
    // -1 gems. A coin-only grant of 0 still shows its item and starts 8 flights, and a hero starts
    // none.
    const Case cases[] = {
        {"coins and gems", [&] { gm->ShowReceiveRewardCoinsAndGems(300, 5); }, true, true, false, 8, 8},
        {"no coins", [&] { gm->ShowReceiveRewardCoinsAndGems(0, 10); }, false, true, false, 0, 8},
        {"no gems", [&] { gm->ShowReceiveRewardCoinsAndGems(10, -1); }, true, false, false, 8, 0},
        {"gems", [&] { gm->ShowReceiveRewardGem(20); }, false, true, false, 0, 8},
        {"zero coins", [&] { gm->ShowReceiveRewardCoin(0); }, true, false, false, 8, 0},
        {"hero", [&] { gm->ShowReceiveRewardHero(44); }, false, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        EXPECT_EQ(Shown("Panels/PanelReceive/Card/Items/ItemCoin"), c.coin);
        EXPECT_EQ(Shown("Panels/PanelReceive/Card/Items/ItemGem"), c.gem);
        EXPECT_EQ(Shown("Panels/PanelReceive/Card/Items/ItemHero"), c.hero);
        // Calls the confirm handler directly; the click on the button itself is covered by the
        // test above.
        gm->panelReceive->ReceiveRewards();
        EXPECT_FALSE(Shown("Panels/PanelReceive"));
        EXPECT_EQ(gm->panelEffect->coinsEffect->flying(), c.coinFlights);
        EXPECT_EQ(gm->panelEffect->gemsEffect->flying(), c.gemFlights);
        // The effect panel opens only if something flies, so the hero case must leave it hidden.
        EXPECT_EQ(EffectShown(), c.coinFlights + c.gemFlights > 0);
        // Outlasts the 1.5 s effect, so the flights of one case are not counted in the next.
        Seconds(2.f);
    }
    // The text is still that of the "zero coins" case, since the hero case after it does not touch
    // the coin label. The field is ten wide: nine spaces and the digit.
    EXPECT_EQ(gm->panelReceive->textCoin->text, "         0");  // "{0,10:N0}"
    EXPECT_EQ(gm->panelReceive->imgHero->portrait.heroId, 44);

    gm->ShowReceiveRewardCoinWithContent(50, "Quest reward");
    EXPECT_EQ(gm->panelReceive->textContent->text, "Quest reward");
}

TEST_F(Grants, TwoEffectsAnnounceTwiceAndTheFirstHidesThePanel) {
    Start();
    int heard = 0;
    // The handler captures the local counter by reference, so the token is kept to unsubscribe it
    // before the test returns.
    auto token = EventCollectCtrl::Instance->OnChangeCoins.Subscribe([&](int) { ++heard; });
    gm->LaunchAddCoinsEffect(nullptr);
    Seconds(0.3f);
    gm->LaunchAddCoinsEffect(nullptr);
    // At 0.55 s only the first announcement is due; the next wait ends at 0.85 s, past the second.
    Seconds(0.25f);
    EXPECT_EQ(heard, 1);
    Seconds(0.3f);
    EXPECT_EQ(heard, 2);
    Seconds(0.6f);  // 1.45 s after the first
    EXPECT_TRUE(EffectShown());
    Seconds(0.1f);
    EXPECT_FALSE(EffectShown());
    EventCollectCtrl::Instance->OnChangeCoins.Unsubscribe(token);
}

TEST_F(Grants, CountersCountLinearlyEndExactlyAndIgnoreWhileDisabled) {
    Start();
    CoinEventCtrl* c = coins();
    // The argument is the balance to reach, not an amount to add. This first count gives the test
    // a known start of 1000.
    c->ChangeCoins(1000);
    Seconds(1.1f);
    ASSERT_EQ(c->curCoins(), 1000);
    c->ChangeCoins(1600);
    EXPECT_EQ(c->curCoins(), 1000);  // the first step shows the start value
    Seconds(0.5f);
    // Half of the 600 step is 300, hence 1300. At 600 coins a second, the tolerance of 20 allows
    // for about 0.03 s of frame timing.
    EXPECT_NEAR(c->curCoins(), 1300, 20);
    c->ChangeCoins(2200);  // a second announcement overlaps
    // The first count would have ended by now, 1.1 s after its start, while the second is still
    // running; the final value must be 2200, not 1600.
    Seconds(0.6f);
    EXPECT_LT(c->curCoins(), 2200);
    Seconds(0.5f);
    EXPECT_EQ(c->curCoins(), 2200);
    EXPECT_EQ(CoinLabel(), "2,200");

    // Disabled, it ignores; enabled, it shows Db's balance at once.
    db->AddCoins(7);
    c->gameObject()->SetActive(false);
    c->ChangeCoins(99999);
    c->gameObject()->SetActive(true);
    EXPECT_EQ(c->curCoins(), db->player()->coins);
    // Longer than a full count, so a count towards 99999 that was merely postponed would show up
    // here.
    Seconds(1.2f);
    EXPECT_EQ(c->curCoins(), db->player()->coins);

    GemEventCtrl* g = gems();
    g->ChangeGems(0);
    Seconds(1.1f);
    // Zero gems are written with two digits.
    EXPECT_EQ(g->gemTxt()->text, "00");
}

TEST_F(Grants, ARemovedCounterLeavesTheEventUnheard) {
    Start();
    Frames(1);
    // Destroyed at once, so the subscription must already be gone when the next line looks.
    ae::DestroyImmediate(coins()->gameObject());
    EXPECT_TRUE(EventCollectCtrl::Instance->OnChangeCoins.Empty());
    EventCollectCtrl::Instance->CreateCoinChangeEvent(10);  // nothing left to reach
}

using Notices = MenuTest;

// Only the failed unlock supplies its own text; the other notices show the text passed in. Closing
// the panel after each case proves that the next call opens it again.
TEST_F(Notices, EachNoticeSetsItsHeaderAndText) {
    Start();
    const struct {
        std::function<void()> show;
        const char* header;
        const char* content;
    } cases[] = {
        {[&] { gm->ShowWatchVideoSuccessPanel("You got 50 coins"); }, "congratulations", "You got 50 coins"},
        {[&] { gm->ShowPanelUnlockHeroFailed(); }, "Unlock failed", "Can not unlock this hero. Please check information again."},
        {[&] { gm->ShowPanelUnlockHeroSuccess("Hero 4 is yours"); }, "unlock success", "Hero 4 is yours"},
        {[&] { gm->ShowPanelClaimQuest("Quest done"); }, "congratulations", "Quest done"},
    };
    for (const auto& c : cases) {
        c.show();
        EXPECT_TRUE(Shown("Panels/PanelNotify"));
        EXPECT_EQ(gm->panelNotify->header->text, c.header);
        EXPECT_EQ(gm->panelNotify->content->text, c.content);
        ASSERT_TRUE(Click("Panels/PanelNotify/Card/BtnOK"));
        EXPECT_FALSE(Shown("Panels/PanelNotify"));
    }
}

TEST_F(Notices, EscapeClosesTheTopPanelThenGoesBack) {
    Start();
    gm->ShowSelectModesView();
    gm->ShowPanelSetting();
    gm->ShowPanelControl();
    ASSERT_TRUE(gm->CloseTopPanel());
    EXPECT_FALSE(Shown("Panels/PanelControl"));
    EXPECT_TRUE(Shown("Panels/PanelSetting"));
    ASSERT_TRUE(gm->CloseTopPanel());
    // With both panels closed only a view is left, and the false result tells the caller that
    // there was no panel to close.
    EXPECT_FALSE(gm->CloseTopPanel());
    // The received items taken on Escape start their effect like the confirm.
    gm->ShowReceiveRewardGem(5);
    ASSERT_TRUE(gm->CloseTopPanel());
    EXPECT_FALSE(Shown("Panels/PanelReceive"));
    EXPECT_EQ(gm->panelEffect->gemsEffect->flying(), PanelEffectCtrl::kItems);
}

}  // namespace
}  // namespace menu_test
