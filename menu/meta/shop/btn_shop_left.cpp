/*
 * Switches a tab's label and underline between two looks, doing nothing when the tab is already in
 * the one asked for.
 */
#include "menu/meta/shop/btn_shop_left.h"

#include <cctype>

const ae::Color BtnShopLeft::kOnColor{1.f, 0.92156863f, 0.015686275f, 1.f};

namespace {
std::string Upper(std::string s) {
    // toupper takes an unsigned char value; a negative char passed straight in would be undefined
    // behaviour.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void BtnShopLeft::SetOn() {
    if (_status) return;
    _status = true;
    if (label) {
        label->color = kOnColor;
        label->fontSize = kOnSize;
        label->text = Upper(label->text);
    }
    if (underline) underline->SetActive(true);
}

void BtnShopLeft::SetOff() {
    if (!_status) return;
    _status = false;
    if (label) {
        label->color = ae::Color::White();
        label->fontSize = kOffSize;
        label->text = Upper(label->text);
    }
    if (underline) underline->SetActive(false);
}
