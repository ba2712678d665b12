/*
 * Spends coins on the hero: a refused purchase opens the failure panel and stops there, a
 * successful one shows the reward, then refreshes the buttons.
 */
#include "menu/btn_unlock_coin.h"

#include "data/db.h"
#include "engine/ui/format.h"
#include "menu/gm.h"

void BtnUnlockCoin::SetUnlockStatus(const EntityUnlock& u) {
    if (textCoin) textCoin->text = ae::fmt::Plain(u.price);
}

void BtnUnlockCoin::UnlockHero() {
    int id = heroId;
    if (!Db::Instance()->UnlockHeroByCoins(id)) {
        if (GM::Instance) GM::Instance->ShowPanelUnlockHeroFailed();
        return;
    }
    if (GM::Instance) GM::Instance->ShowReceiveRewardHero(id);
    RefreshAfterUnlock();
}
