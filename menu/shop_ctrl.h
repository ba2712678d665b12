#pragma once
// The shop view (node "Store"). Stands in with the fields the menu manager reads until the
// shop is built.
#include "engine/core/world.h"

class ShopCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<ShopCtrl> Instance;
    bool first = true;
    int viewIdx = 0;  // the tab shown (a ShopViewIds value)

    void Awake() override { Instance = this; }
};
