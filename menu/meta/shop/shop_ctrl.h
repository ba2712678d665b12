#pragma once
// The shop view (node "Store"): a column of tabs (ShopViewIds: Package 0, Coin 1, Gem 2,
// Free 3) and one view of packs per tab. It opens on the tab in GM.shopViewIdx.
#include "engine/core/world.h"
#include "menu/meta/shop/shop_left_btns_ctrl.h"
#include "menu/meta/shop/shop_right_views_ctrl.h"

class ShopCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<ShopCtrl> Instance;
    bool first = true;
    ae::Ref<ae::GameObject> viewTrans;  // scaled on wide screens
    int viewIdx = 0;                    // the tab shown
    ae::Ref<ShopLeftBtnsCtrl> _shopLeft;
    ae::Ref<ShopRightViewsCtrl> _shopRight;

    void Awake() override { Instance = this; }
    void Start() override;
    void OnEnable() override;
    void ShowViewByIndex(int index);
    void ShowView();
};
