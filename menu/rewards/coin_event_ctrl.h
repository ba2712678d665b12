/*
 * Ties the shared counter to coins by choosing the balance it reads and the event it follows,
 * OnChangeCoins.
 */
#pragma once
// The coin counter.
#include "menu/rewards/currency_counter.h"

class CoinEventCtrl : public CurrencyCounter {
public:
    int curCoins() const { return cur_; }
    ae::UILabel* coinTxt() const { return txt_.get(); }
    void ChangeCoins(int coins) { Change(coins); }

protected:
    int Balance() const override;
    ae::Event<int>& EventOf(EventCollectCtrl& events) const override { return events.OnChangeCoins; }
};
