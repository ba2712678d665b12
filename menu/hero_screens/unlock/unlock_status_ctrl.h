#pragma once
// The unlock-status widget of the chooser, the gallery and the versus unlock panel: while the
// hero is locked, its cost or progress line with the icon of the unlock kind (and an unlock
// button); once unlocked, the unlocked group instead.
#include <array>

#include "data/entity_unlock.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class UnlockStatusCtrl : public ae::Behaviour {
public:
    enum Icon { kCoin = 0, kGem = 1, kVideo = 2, kSpin = 3, kLoginGift = 4 };

    ae::Ref<ae::GameObject> unlockObj;    // shown while locked
    ae::Ref<ae::GameObject> unlockedObj;  // shown once unlocked
    ae::Ref<ae::UIImage> iconImg;
    ae::Ref<ae::UILabel> label;
    ae::Ref<ae::UIButton> btnUnlock;      // optional
    // The icons of the kinds, in Icon order: iconImg takes the look (shape, colours, drawing)
    // of the one shown.
    std::array<ae::Ref<ae::UIImage>, 5> iconSprites;

    virtual void SetUnlockStatus(const EntityUnlock& unlockData);
    virtual void SetUnlocked();
    // The icon shown last; -1 before any.
    int shownIcon() const { return shownIcon_; }

private:
    void ShowIcon(int icon);
    int shownIcon_ = -1;
};
