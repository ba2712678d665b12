/*
 * Sets an unlock button's caption, video icon and pressable state from the record; SetUnlocked
 * blocks the press but leaves caption and icon alone.
 */
#include "menu/hero_screens/unlock/btn_unlock_hero_ctrl.h"

void BtnUnlockHeroCtrl::SetBtnUnlock(const EntityUnlock& u) {
    if (auto* b = GetComponent<ae::UIButton>()) b->interactable = !u.status;
    bool video = u.type == UnlockType::Video;
    if (label) label->text = video ? "Watch" : "Buy";
    if (iconAdsObj) iconAdsObj->SetActive(video);
}

void BtnUnlockHeroCtrl::SetUnlocked() {
    if (auto* b = GetComponent<ae::UIButton>()) b->interactable = false;
}
