/*
 * Shows one reward on the badge: each Show method picks an icon and a text, and Icon hides the
 * other icons, so a later call fully replaces an earlier one.
 */
#include "menu/meta/quests/reward_view_ctrl.h"

#include "data/hero_portrait_image.h"
#include "data/heroes_mng.h"

void RewardViewCtrl::Icon(ae::GameObject* shown, const std::string& text) {
    // If shown is null, no icon matches and all of them are hidden.
    for (ae::GameObject* go : {coinSprite.get(), gemSprite.get(), rewardImg.get()})
        if (go) go->SetActive(go == shown);
    if (rewardText) rewardText->text = text;
}

void RewardViewCtrl::ShowCoin(int amount) { Icon(coinSprite.get(), std::to_string(amount)); }
void RewardViewCtrl::ShowGem(int amount) { Icon(gemSprite.get(), std::to_string(amount)); }

void RewardViewCtrl::ShowHero(int heroId) {
    if (rewardImg)
        if (auto* img = rewardImg->GetComponentInChildren<HeroPortraitImage>(true))
            img->portrait = HeroesMng::Instance()->GetHeroAvatar(heroId);
    // A hero has no amount, so the empty text clears what a coin or gem left there.
    Icon(rewardImg.get(), "");
}
