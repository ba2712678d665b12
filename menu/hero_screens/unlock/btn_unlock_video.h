#pragma once
// Unlocks a hero by rewarded videos: shows "watch progress/price"; a click asks for one video,
// which Db counts toward the price when it completes (unlocking the hero at the price). One
// video at a time; its answer acts on the hero it was asked for, whatever is shown by then.
#include "engine/core/event.h"
#include "engine/ui/ui_label.h"
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockVideo : public ae::Cloneable<BtnUnlockVideo, BtnUnlock> {
public:
    ae::Ref<ae::UILabel> textVideo;

    void SetUnlockStatus(const EntityUnlock& unlock) override;
    void UpdateStatus(const EntityUnlock& unlock) override { SetUnlockStatus(unlock); }
    void UnlockSuccess() override { RefreshAfterUnlock(); }
    void UnlockHero();
    void OnDestroy() override;

    // Whether a video's answer is awaited.
    bool waiting() const { return token_ != 0; }
    static std::string WatchText(const EntityUnlock& unlock);

private:
    // The answer to the video asked for heroId: a counted video shows the new count, or the
    // hero unlocked, while the holder still shows that hero; the holder's screen is told.
    void Answered(bool status, int heroId);
    void StopListening();
    ae::EventToken token_ = 0;
};
