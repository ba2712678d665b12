/*
 * Writes a coin balance into a label, at once or by counting, and launches coins towards it. Each
 * path ends in Show, which changes only the text.
 */
#include "battle/scene/gp_collect_effect_mng.h"

#include "data/db.h"
#include "engine/ui/format.h"
#include "engine/ui/ui_count_up.h"

void GPCollectEffectMng::OnEnable() {
    Db* db = ae::FindObjectOfType<Db>(true);
    if (!db || !db->loadDbSuccess() || !db->player()) return;
    curCoins = db->player()->coins;
    Show(curCoins);
}

void GPCollectEffectMng::SetCoin(int coins) { Show(coins); }

void GPCollectEffectMng::Show(int coins) {
    if (coinTxt) coinTxt->text = ae::fmt::Grouped(coins);
}

// With curCoins 100 and coins 150 the label runs from 100 to 150; curCoins itself is left alone.
void GPCollectEffectMng::ChangeCoin(int coins) {
    StartCoroutine(ae::CountUpRoutine(curCoins, coins, kCountUpTime, [this](int v) { Show(v); }));
}

void GPCollectEffectMng::AddCoinsEffect() {
    if (!coinsEffect) return;
    coinsEffect->start = startCoin;
    // Without a targetCoin the coins fly to the label itself; with neither, the target is null.
    coinsEffect->target = targetCoin ? targetCoin.get() : coinTxt ? coinTxt->gameObject() : nullptr;
    coinsEffect->Emit(kFlyingCoins);
}

void GPCollectEffectMng::PlayCoinEffect(ae::Transform* startTrans) {
    if (startTrans && startCoin)
        ae::UIFlyingItems::PlaceAt(startCoin.get(), ae::UIFlyingItems::CentreOf(startTrans->gameObject()));
    AddCoinsEffect();
}
