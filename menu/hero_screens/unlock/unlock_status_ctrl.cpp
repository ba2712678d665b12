/*
 * Switches the widget between its locked and unlocked groups and, for a locked hero, fills in the
 * label, icon and button by unlock type. SetUnlockStatus does this from a record and ends in
 * ShowIcon, which copies the chosen icon's look onto the one visible image. SetUnlocked instead
 * changes just the icon and label, leaving the groups and the button as they are.
 */
#include "menu/hero_screens/unlock/unlock_status_ctrl.h"

#include "engine/ui/format.h"

void UnlockStatusCtrl::SetUnlockStatus(const EntityUnlock& u) {
    // An unlocked record ends here, so the label, icon and button keep their last values inside
    // the hidden group.
    if (u.status) {
        if (unlockedObj) unlockedObj->SetActive(true);
        if (unlockObj) unlockObj->SetActive(false);
        return;
    }
    if (unlockObj) unlockObj->SetActive(true);
    if (unlockedObj) unlockedObj->SetActive(false);
    auto setLabel = [&](const std::string& t) {
        if (label) label->text = t;
    };
    const std::string count = std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
    bool pressable = true;
    int icon = kCoin;
    switch (u.type) {
        case UnlockType::Coin: setLabel(ae::fmt::Grouped(static_cast<std::int64_t>(u.price))); break;
        case UnlockType::Gem:
            setLabel(ae::fmt::Grouped(static_cast<std::int64_t>(u.price)));
            icon = kGem;
            break;
        case UnlockType::Video:
            setLabel("watch " + count);
            icon = kVideo;
            break;
        case UnlockType::Spin:
            setLabel(count);
            icon = kSpin;
            break;
        case UnlockType::LoginGift:
            setLabel(count);
            icon = kLoginGift;
            // A login gift shows its progress, such as "2/5", but its button cannot be pressed.
            pressable = false;
            break;
        default: break;  // the label stays as it was
    }
    if (btnUnlock) btnUnlock->interactable = pressable;
    ShowIcon(icon);
}

void UnlockStatusCtrl::ShowIcon(int icon) {
    // Recorded before the image is checked, so shownIcon is right even for a widget without an
    // image.
    shownIcon_ = icon;
    if (!iconImg) return;
    // Needed after SetUnlocked, which switches the image off.
    iconImg->gameObject()->SetActive(true);
    const ae::UIImage* s = iconSprites[static_cast<std::size_t>(icon)].get();
    if (!s) return;
    iconImg->shape = s->shape;
    iconImg->color = s->color;
    iconImg->cornerRadius = s->cornerRadius;
    iconImg->outlineColor = s->outlineColor;
    iconImg->outlineThickness = s->outlineThickness;
    iconImg->customDraw = s->customDraw;
}

void UnlockStatusCtrl::SetUnlocked() {
    if (iconImg) iconImg->gameObject()->SetActive(false);
    if (label) label->text = "unlocked";
}
