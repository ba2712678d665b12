#pragma once
// The win panel's coin counter: the balance shown, counted up to a new balance in 1 s, and the
// coins that fly from the reward to the counter.
#include "engine/core/world.h"
#include "engine/ui/ui_flying_items.h"
#include "engine/ui/ui_label.h"

class GPCollectEffectMng : public ae::Behaviour {
public:
    static constexpr int kFlyingCoins = 8;
    static constexpr float kCountUpTime = 1.f;

    int curCoins = 0;
    ae::Ref<ae::UILabel> coinTxt;
    // The flying coins (drawn under a node covering the screen), where they start, and the
    // counter's coin they fly to.
    ae::Ref<ae::UIFlyingItems> coinsEffect;
    ae::Ref<ae::GameObject> startCoin;
    ae::Ref<ae::GameObject> targetCoin;

    // Shows the player's coins once the game state is loaded.
    void OnEnable() override;

    // Shows coins without changing curCoins.
    void SetCoin(int coins);
    // Coins fly from startCoin to the counter.
    void AddCoinsEffect();
    // The same from startTrans's place (startCoin moves there first).
    void PlayCoinEffect(ae::Transform* startTrans);
    // Counts from curCoins up (or down) to coins in 1 s; the first frame shows the start value.
    void ChangeCoin(int coins);

private:
    void Show(int coins);
};
