/*
 * Writes a segment's amount, such as "x500", leaving a hero's text untouched, and turns off its
 * light object.
 */
#include "menu/meta/wheel/lucky_wheel_item_ctrl.h"

#include "data/lucky_wheel_item_data.h"
#include "engine/ui/format.h"

void LuckyWheelItemCtrl::LoadItemData(const LuckyWheelItemData& data) {
    if (data.type == RewardType::Hero || !amountTxt) return;
    amountTxt->text = "x" + ae::fmt::Grouped(data.amount);
}

void LuckyWheelItemCtrl::HideLightObj() {
    if (lightObj) lightObj->SetActive(false);
}
