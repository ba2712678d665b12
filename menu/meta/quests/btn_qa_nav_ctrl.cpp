/*
 * Switches a tab button between its two looks, and does nothing when the button is already in the
 * state asked for.
 */
#include "menu/meta/quests/btn_qa_nav_ctrl.h"

#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"

void BtnQANavCtrl::Look(bool on) {
    _status = on;
    if (auto* img = GetComponent<ae::UIImage>()) img->color = on ? onSprite : offSprite;
    // The group and hiddenObj both work the opposite way to the tab: enabled while it is off.
    if (auto* group = GetComponent<ae::UICanvasGroup>()) group->SetEnabled(!on);
    if (hiddenObj) hiddenObj->SetActive(!on);
}

void BtnQANavCtrl::SetOn() {
    if (!_status) Look(true);
}

void BtnQANavCtrl::SetOff() {
    if (_status) Look(false);
}
