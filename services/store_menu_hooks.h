#pragma once
// Calls of the rewarded-video broker into the menu manager (GM). The menu installs them while its
// manager exists; an empty hook means there is no menu manager.
#include <functional>
#include <string>

struct StoreMenuHooks {
    std::function<void(int coins)> showReceiveRewardCoin;          // GM::ShowReceiveRewardCoin
    std::function<void(int gems)> showReceiveRewardGem;            // GM::ShowReceiveRewardGem
    std::function<void(const std::string&)> showWatchVideoSuccess;  // GM::ShowWatchVideoSuccessPanel

    static StoreMenuHooks& Get() {
        static StoreMenuHooks hooks;
        return hooks;
    }
};
