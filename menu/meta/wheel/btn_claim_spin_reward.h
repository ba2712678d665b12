#pragma once
// One spin-count milestone of the lucky wheel: claimed, claimable, or not yet reached.
#include "data/lucky_wheel_claim_data.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class BtnClaimSpinReward : public ae::Behaviour {
public:
    static constexpr float kDimAlpha = 0.5f;

    ae::Ref<ae::GameObject> selectedImg;
    ae::Ref<ae::UILabel> rewardTxt;
    ae::Ref<ae::GameObject> claimedTxt;
    ae::Ref<ae::UICanvasGroup> canva;  // alpha and enabled flag give the dimmed look
    ae::Ref<ae::UIButton> btn;
    ae::Ref<ae::UIImage> itemImg;

    void SetClaimed();
    void SetActiveClaim();
    void SetInactiveClaim();
    void SetClaimData(const LuckyWheelClaimData& d) { data_ = d; }
    const LuckyWheelClaimData& data() const { return data_; }
    // rewardTxt = the milestone's amount in "0,0".
    void SetBtnClaimSpin(const LuckyWheelClaimData& claimData);
    void ClaimReward() {}

private:
    LuckyWheelClaimData data_;
};
