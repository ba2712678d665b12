#include "menu/meta/shop/watch_video_package_ctrl.h"

void WatchVideoPackageCtrl::WatchVideo() {
    // None while the pack waits.
    if (!rewardTime || rewardTime->countdown() > 0) return;
    WatchThenPay(false, StartWait(rewardTime, watchCooldown));
}
