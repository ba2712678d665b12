/*
 * Makes the newest hub reachable through Instance and passes new balances on to whoever has
 * subscribed.
 */
#include "data/event_collect_ctrl.h"

ae::Ref<EventCollectCtrl> EventCollectCtrl::Instance;

void EventCollectCtrl::Awake() { Instance = this; }

void EventCollectCtrl::CreateCoinChangeEvent(int coins) {
    if (!OnChangeCoins.Empty()) OnChangeCoins.Raise(coins);
}

void EventCollectCtrl::CreateGemsChangeEvent(int gems) {
    if (!OnChangeGems.Empty()) OnChangeGems.Raise(gems);
}
