#pragma once
// The fly-effect panel: eight coins or gems fly from a given place to their counter.
#include "engine/core/world.h"
#include "engine/ui/ui_flying_items.h"

class PanelEffectCtrl : public ae::Behaviour {
public:
    static constexpr int kItems = 8;

    ae::Ref<ae::UIFlyingItems> coinsEffect;
    ae::Ref<ae::UIFlyingItems> gemsEffect;
    ae::Ref<ae::GameObject> startCoin;
    ae::Ref<ae::GameObject> startGem;

    // Moves the start point to startTrans's place, then sends the items.
    void PlayCoinEffect(ae::Transform* startTrans);
    void PlayGemEffect(ae::Transform* startTrans);
    // Sends the items from the current start points.
    void AddCoinsEffect();
    void AddGemsEffect();

private:
    static void Play(const ae::Ref<ae::UIFlyingItems>& fx, const ae::Ref<ae::GameObject>& start,
                     ae::Transform* startTrans);
};
