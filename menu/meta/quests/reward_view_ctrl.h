#pragma once
// The reward badge of an achievement row: a coin, a gem or a hero's portrait, with its amount.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class RewardViewCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::GameObject> coinSprite;  // the three icons, one shown
    ae::Ref<ae::GameObject> gemSprite;
    ae::Ref<ae::GameObject> rewardImg;  // the hero's portrait
    ae::Ref<ae::UILabel> rewardText;

    void ShowCoin(int amount);
    void ShowGem(int amount);
    void ShowHero(int heroId);

private:
    void Icon(ae::GameObject* shown, const std::string& text);
};
