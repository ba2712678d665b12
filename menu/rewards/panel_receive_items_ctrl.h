#pragma once
// The received-items panel: the coins, gems or hero just granted (the caller has credited Db);
// its confirm starts the collect effect and closes the panel.
#include <string>

#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class PanelReceiveItemsCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> itemCoin;
    ae::Ref<ae::GameObject> itemGem;
    ae::Ref<ae::GameObject> itemHero;
    ae::Ref<ae::UILabel> textContent;
    ae::Ref<ae::UILabel> textCoin;
    ae::Ref<ae::UILabel> textGem;
    ae::Ref<HeroPortraitImage> imgHero;

    void ShowRewardCoins(int coins);
    void ShowRewardGems(int gems);
    void ShowRewardCoinAndGem(int coins, int gems);
    void ShowRewardHero(int heroId);
    void ShowRewardCoinsWithContent(int coins, const std::string& content);
    // The confirm button.
    void ReceiveRewards();

private:
    static void SetShown(const ae::Ref<ae::GameObject>& item, bool on);
    static bool Shown(const ae::Ref<ae::GameObject>& item);
};
