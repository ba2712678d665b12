/*
 * Shows a hero's gem price and hands Db's answer to the payment on to AfterPayment.
 */
#include "menu/hero_screens/unlock/btn_unlock_gem.h"

#include "data/db.h"
#include "engine/ui/format.h"

void BtnUnlockGem::SetUnlockStatus(const EntityUnlock& u) {
    if (textGem) textGem->text = ae::fmt::Plain(u.price);
}

void BtnUnlockGem::UnlockHero() { AfterPayment(Db::Instance()->UnlockHeroByGems(heroId)); }
