#include "menu/meta/shop/watch_video1_time_package.h"

void WathVideo1TimePackage::WatchVideo() {
    // None while the pack waits.
    if (!rewardHour || rewardHour->countdown() > 0) return;
    WatchThenPay(true, StartWait(rewardHour, watchCooldown));
}
