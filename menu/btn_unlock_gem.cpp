/*
 * Spends gems on the hero: a refused purchase opens the failure panel and stops there, a
 * successful one shows the reward, then refreshes the buttons.
 */
#include "menu/btn_unlock_gem.h"

#include "data/db.h"
#include "engine/ui/format.h"
#include "menu/gm.h"

void BtnUnlockGem::SetUnlockStatus(const EntityUnlock& u) {
    if (textGem) textGem->text = ae::fmt::Plain(u.price);
}

void BtnUnlockGem::UnlockHero() {
    int id = heroId;
    if (!Db::Instance()->UnlockHeroByGems(id)) {
        if (GM::Instance) GM::Instance->ShowPanelUnlockHeroFailed();
        return;
    }
    if (GM::Instance) GM::Instance->ShowReceiveRewardHero(id);
    RefreshAfterUnlock();
}
