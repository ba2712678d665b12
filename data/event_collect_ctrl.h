#pragma once
// The coin and gem change events of the menu scene. Both carry the balance after the change.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

class EventCollectCtrl : public ae::Behaviour {
public:
    using ChangeCoins = ae::Event<int>;  // (int coins)
    using ChangeGems = ae::Event<int>;   // (int gems)

    // The hub created last; never cleared (reads as absent once its scene has gone).
    static ae::Ref<EventCollectCtrl> Instance;

    ChangeCoins OnChangeCoins;
    ChangeGems OnChangeGems;

    void Awake() override;

    // Raise the event when it has at least one subscriber; otherwise nothing.
    void CreateCoinChangeEvent(int coins);
    void CreateGemsChangeEvent(int gems);
};
