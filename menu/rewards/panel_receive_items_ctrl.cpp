/*
 * Shows the granted items and, on confirm, reads their visibility back to choose the effect. The
 * active state of the three item objects is the only record of what was granted, so each way of
 * showing a reward must set all three; otherwise an item from an earlier reward would stay and fly
 * again.
 */
#include "menu/rewards/panel_receive_items_ctrl.h"

#include "data/heroes_mng.h"
#include "engine/ui/format.h"
#include "menu/shell/gm.h"

void PanelReceiveItemsCtrl::SetShown(const ae::Ref<ae::GameObject>& item, bool on) {
    if (item) item->SetActive(on);
}

bool PanelReceiveItemsCtrl::Shown(const ae::Ref<ae::GameObject>& item) { return item && item->activeSelf(); }

void PanelReceiveItemsCtrl::ShowRewardCoins(int coins) {
    SetShown(itemGem, false);
    SetShown(itemHero, false);
    SetShown(itemCoin, true);
    if (textCoin) textCoin->text = ae::fmt::RightN0(coins);
}

void PanelReceiveItemsCtrl::ShowRewardGems(int gems) {
    SetShown(itemGem, true);
    SetShown(itemHero, false);
    SetShown(itemCoin, false);
    if (textGem) textGem->text = ae::fmt::RightN0(gems);
}

void PanelReceiveItemsCtrl::ShowRewardCoinAndGem(int coins, int gems) {
    // An amount of zero or less hides its item: 50 coins and 0 gems show the coins alone.
    SetShown(itemCoin, coins > 0);
    if (coins > 0 && textCoin) textCoin->text = ae::fmt::RightN0(coins);
    SetShown(itemGem, gems > 0);
    if (gems > 0 && textGem) textGem->text = ae::fmt::RightN0(gems);
    SetShown(itemHero, false);
}

void PanelReceiveItemsCtrl::ShowRewardHero(int heroId) {
    SetShown(itemCoin, false);
    SetShown(itemGem, false);
    SetShown(itemHero, true);
    if (imgHero) imgHero->portrait = HeroesMng::Instance()->GetHeroAvatar(heroId);
}

void PanelReceiveItemsCtrl::ShowRewardCoinsWithContent(int coins, const std::string& content) {
    ShowRewardCoins(coins);
    if (textContent) textContent->text = content;
}

void PanelReceiveItemsCtrl::ReceiveRewards() {
    GM* gm = GM::Instance.get();
    const bool coin = Shown(itemCoin), gem = Shown(itemGem);
    if (coin && gem) {
        // The effect starts from the items' transforms before the panel is hidden below.
        if (gm) gm->LaunchAddCoinsAndGemsEffect(itemCoin->transform(), itemGem->transform());
    } else if (coin) {
        if (gm) gm->LaunchAddCoinsEffect(itemCoin->transform());
    } else if (gem) {
        if (gm) gm->LaunchAddGemsEffect(itemGem->transform());
    } else if (!Shown(itemHero)) {
        // A shown hero has no flying effect and goes straight to closing; with no item shown at
        // all the panel stays as it is.
        return;
    }
    if (gm) gm->HidePanelReceiveReward();
}
