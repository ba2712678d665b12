/*
 * Ties the shared counter to gems by choosing the balance it reads and the event it follows,
 * OnChangeGems.
 */
#pragma once
// The gem counter.
#include "menu/rewards/currency_counter.h"

class GemEventCtrl : public CurrencyCounter {
public:
    int curGems() const { return cur_; }
    ae::UILabel* gemTxt() const { return txt_.get(); }
    void ChangeGems(int gems) { Change(gems); }

protected:
    int Balance() const override;
    ae::Event<int>& EventOf(EventCollectCtrl& events) const override { return events.OnChangeGems; }
};
