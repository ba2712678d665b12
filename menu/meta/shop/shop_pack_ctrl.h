#pragma once
// What the shop's packs share: coins or gems, the amount, the payment through the video broker
// (which shows the amount on the received-items panel and credits it), and the video that pays
// a pack and starts its wait.
#include <functional>

#include "engine/core/world.h"

class ShopPackCtrl : public ae::Behaviour {
public:
    bool isCoin = true;  // coins, else gems
    int reward = 0;
    bool videoPending() const { return pending_; }

protected:
    // free: the daily free pack's payment, else a watched video's.
    void Pay(bool free) const;
    // Shows a video (only while today's cap allows, when capped is set); a watched one starts
    // the wait through startWait, then pays. One video at a time: a second would pay twice.
    void WatchThenPay(bool capped, std::function<void()> startWait);
    // Starts the pack's wait and pays it, committed as one.
    void StartWaitAndPay(bool free, const std::function<void()>& startWait) const;
    // The wait of a video pack: its countdown shown, cooldown seconds from now.
    template <class Timer>
    static std::function<void()> StartWait(ae::Ref<Timer> timer, int cooldown) {
        return [timer, cooldown] {
            if (!timer) return;
            if (timer->time_text) timer->time_text->SetActive(true);
            timer->stepTime = static_cast<float>(cooldown);
            timer->OnCallBack();
        };
    }

private:
    bool pending_ = false;
};
