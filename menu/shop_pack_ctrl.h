#pragma once
// What the shop's packs share: coins or gems, the amount, and the payment through the video
// broker (which shows the amount on the received-items panel and credits it).
#include "engine/core/world.h"

class ShopPackCtrl : public ae::Behaviour {
public:
    bool isCoin = true;  // coins, else gems
    int reward = 0;

protected:
    // free: the daily free pack's payment, else a watched video's.
    void Pay(bool free) const;
};
