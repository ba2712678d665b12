#pragma once
// The shop's column of tab buttons, one on at a time.
#include <vector>

#include "engine/core/world.h"
#include "menu/meta/shop/btn_shop_left.h"

class ShopLeftBtnsCtrl : public ae::Behaviour {
public:
    std::vector<ae::Ref<BtnShopLeft>> btns;  // in tab order
    void ShowBtn(int idx);
    void SetOff();
    int btnIdx() const { return _btnIdx; }

private:
    int _btnIdx = 0;
};
