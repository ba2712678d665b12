/*
 * Shows a hero's coin price and hands Db's answer to the payment on to AfterPayment.
 */
#include "menu/hero_screens/unlock/btn_unlock_coin.h"

#include "data/db.h"
#include "engine/ui/format.h"

void BtnUnlockCoin::SetUnlockStatus(const EntityUnlock& u) {
    if (textCoin) textCoin->text = ae::fmt::Plain(u.price);
}

void BtnUnlockCoin::UnlockHero() { AfterPayment(Db::Instance()->UnlockHeroByCoins(heroId)); }
