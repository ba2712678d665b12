#pragma once
// One segment of the lucky wheel: its icon, its amount and the highlight of a winning segment.
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class LuckyWheelItemData;

class LuckyWheelItemCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UIImage> itemImg;
    ae::Ref<ae::UILabel> amountTxt;
    ae::Ref<ae::GameObject> lightObj;

    // A coin or gem segment shows "x" and its amount in "0,0"; a hero segment stays as laid out.
    void LoadItemData(const LuckyWheelItemData& data);
    void HideLightObj();
};
