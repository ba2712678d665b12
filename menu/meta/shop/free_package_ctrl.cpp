#include "menu/meta/shop/free_package_ctrl.h"

void FreePackageCtrl::ClaimFreeReward() {
    if (!rewardDay) return;
    // The button is usable only when due; a claim by any other way must not pay twice.
    if (rewardDay->countdown() > 0) return;
    StartWaitAndPay(true, [this] {
        if (rewardDay->time_text) rewardDay->time_text->SetActive(true);
        rewardDay->OnCallBack();
    });
}
