#pragma once
// Unlocks a hero by rewarded videos: shows "watch progress/price"; a click asks for one video,
// which Db counts toward the price when it completes (unlocking the hero at the price).
#include "engine/ui/ui_label.h"
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockVideo : public ae::Cloneable<BtnUnlockVideo, BtnUnlock> {
public:
    ae::Ref<ae::UILabel> textVideo;

    void SetUnlockStatus(const EntityUnlock& unlock) override;
    void UpdateStatus(const EntityUnlock& unlock) override { SetUnlockStatus(unlock); }
    void UnlockSuccess() override { RefreshAfterUnlock(); }
    void UnlockHero();

    static std::string WatchText(const EntityUnlock& unlock);
};
