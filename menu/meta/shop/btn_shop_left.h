#pragma once
// One tab button of the shop: on (yellow, large, underlined) or off (white, smaller); both in
// upper case.
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class BtnShopLeft : public ae::Behaviour {
public:
    static constexpr float kOnSize = 38, kOffSize = 28;
    static const ae::Color kOnColor;

    ae::Ref<ae::UILabel> label;
    ae::Ref<ae::GameObject> underline;  // drawn under the label while on
    float _toggleScale = 1.35f;

    void SetOn();
    void SetOff();
    bool status() const { return _status; }

private:
    bool _status = false;
};
