// Unlocking across the hero screens of the menu scene as a player meets them: a hero bought on
// one screen shows unlocked on the others when they open again.
#include "menu/hero_screens/chooser/choose_single_hero_ctrl.h"
#include "menu/hero_screens/chooser/select_hero_element_ctrl.h"
#include "menu/hero_screens/chooser/select_heroes_scroller.h"
#include "menu/hero_screens/gallery/hero_element_ctrl.h"
#include "menu/hero_screens/gallery/heroes_scroller.h"
#include "menu/hero_screens/gallery/heroes_view_ctrl.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

// Drives the whole menu by clicking objects through their paths, so the tests depend on the
// scene's node names. Each click is followed by a frame before the next one.
class UnlockScreens : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Start();
        // CloseTopPanel returns false once nothing is open. Panels that appear at the start are
        // cleared this way, so none is left over the buttons the tests press.
        while (gm->CloseTopPanel()) {
        }
        Frames(1);
    }
    std::shared_ptr<EntityUnlock> FirstLocked(UnlockType type) const {
        for (auto& u : db->GetLockHeroes())
            if (u->type == type) return u;
        return nullptr;
    }
    // A frame runs after each click because the next path may lie in a view that the click has
    // only just opened. A failed click ends this helper, not the calling test.
    void Go(std::initializer_list<const char*> clicks) {
        for (const char* c : clicks) {
            ASSERT_TRUE(Click(c)) << c;
            Frames(1);
        }
    }
    void BackToMain() {
        // Limited to four presses, so a back button that leads nowhere ends in the failed
        // assertion below and not in an endless loop.
        for (int i = 0; i < 4 && gm->currentView() != GM::kMainViewName; ++i) {
            ASSERT_TRUE(Click("TopBar/BtnBack"));
            Frames(1);
        }
        ASSERT_EQ(gm->currentView(), GM::kMainViewName);
    }
};

// The gallery left on a locked hero, that hero bought in the chooser: the gallery opens again on
// it unlocked (no lock, no price, no button to pay again).
TEST_F(UnlockScreens, AHeroBoughtInTheChooserShowsUnlockedWhenTheGalleryOpensAgain) {
    auto hero = FirstLocked(UnlockType::Coin);
    ASSERT_TRUE(hero);
    // Brings the balance to exactly the price: with 300 coins and a price of 1000 it adds 700. The
    // purchase must then leave 0.
    db->AddCoins(static_cast<int>(hero->price) - db->player()->coins);

    Go({"Views/MainView/Buttons/BtnHeroes"});
    // The same pointer is used again on the second visit, so the gallery object has to survive
    // while other views are shown.
    HeroesViewCtrl* gallery = HeroesViewCtrl::Instance.get();
    ASSERT_TRUE(gallery);
    ASSERT_TRUE(ae::ui::Click(gallery->heroesScroller->ElementOf(hero->id)->gameObject(), ""));
    Frames(1);
    // The locked look is confirmed first; otherwise the unlocked look at the end might have been
    // there all along.
    EXPECT_TRUE(gallery->previewCtrl->iconLockObj->activeSelf());
    EXPECT_TRUE(Shown("Views/Heroes/UnlockStatus/Locked"));
    EXPECT_TRUE(Shown("Views/Heroes/UnlockStatus/Buttons/BtnUnlockCoin"));
    BackToMain();

    Go({"Views/MainView/BtnPlay", "Views/SelectModes/Tabs/BtnTraining", "Views/SelectModes/Content/ContentTraining/BtnGo"});
    ASSERT_EQ(gm->currentView(), "ChooseSingleHero");
    ASSERT_TRUE(ae::ui::Click(ChooseSingleHeroCtrl::Instance->heroScroller->ElementOf(hero->id)->gameObject(), ""));
    Go({"Views/ChooseSingleHero/UnlockStatus/Buttons/BtnUnlockCoin"});
    // The test holds the shared record itself, so a purchase made in the chooser is visible here
    // without another lookup.
    ASSERT_TRUE(hero->status);
    EXPECT_EQ(db->player()->coins, 0);
    Go({"Panels/PanelReceive/Card/BtnReceive"});
    Seconds(2);
    BackToMain();

    Go({"Views/MainView/Buttons/BtnHeroes"});
    // The gallery was left on this hero, and the purchase elsewhere must not move the selection.
    // What is stale is only the lock state, which has to be read again on opening.
    EXPECT_EQ(gallery->selectedHeroId, hero->id);
    EXPECT_FALSE(gallery->previewCtrl->iconLockObj->activeSelf());
    EXPECT_FALSE(Shown("Views/Heroes/UnlockStatus/Locked"));
    EXPECT_TRUE(Shown("Views/Heroes/UnlockStatus/Unlocked"));
    EXPECT_FALSE(Shown("Views/Heroes/UnlockStatus/Buttons/BtnUnlockCoin"));
    // Index 0 is the state for an unlocked hero, as opposed to one of the payment buttons.
    EXPECT_EQ(gallery->unlockButtons->currentActive, 0);
    EXPECT_FALSE(gallery->heroesScroller->ElementOf(hero->id)->statusTxt->gameObject()->activeSelf());
    // A click on the hidden button must report failure, so no second payment can start from it.
    EXPECT_FALSE(Click("Views/Heroes/UnlockStatus/Buttons/BtnUnlockCoin"));
    EXPECT_FALSE(Shown("Panels/PanelNotify")) << "nothing to pay, nothing refused";
}

}  // namespace
}  // namespace menu_test
