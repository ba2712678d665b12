#pragma once
// The lucky-wheel panel: eight segments on a prize wheel, a free spin and a video spin on their
// cooldowns, and four milestones of total spins with the bar toward the next one.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_prize_wheel.h"
#include "engine/ui/ui_progress_bar.h"
#include "menu/meta/wheel/btn_claim_spin_reward.h"
#include "menu/meta/wheel/lucky_wheel_item_ctrl.h"
#include "services/qb_reward_hour.h"

class LuckyWheelCtrl : public ae::Behaviour {
public:
    static constexpr int kHeroMilestone = 33;
    static constexpr int kMilestoneCoins[3] = {100, 300, 500};

    std::vector<ae::Ref<LuckyWheelItemCtrl>> itemCtrls;  // in the order of the wheel's segments
    ae::Ref<ae::UIPrizeWheel> wheel;                     // the wheel and its spin
    std::vector<ae::Ref<BtnClaimSpinReward>> btnClaims;  // in milestone order
    ae::Ref<ae::UIProgressBar> spinProgressor;
    ae::Ref<ae::UILabel> progressTxt;
    ae::Ref<ae::UIButton> btnClose, btnSpin, btnSpinVideo;
    // The spin buttons' cooldowns, which decide whether they may be pressed after a spin.
    ae::Ref<QB_RewardHour> freeSpinTimer, videoSpinTimer;

    void Start() override;
    void OnEnable() override { Init(); }

    // Redraws the segments, the milestones and the bar from the game state.
    void Init();
    // A spin button's spin: the spin's count, the button's cooldown and the prize of the segment
    // the wheel will land on commit together as it starts, so that a stop while it turns leaves
    // the spin either unused or paid. False (nothing written) while the wheel turns.
    static bool SpinAndPay(ae::UIPrizeWheel* wheel, QB_RewardHour* cooldown);
    // The winning segment, reported by the wheel when a spin ends: shows its prize.
    void ClaimRewardItem(int id);
    // Milestone button id.
    void ClaimAchievementReward(int id);
    void OnSpin();
    void OnEndSpin();

    struct Progress {
        float value;  // 0..1
        int shown;    // spins shown (at most the last milestone)
        int target;   // the milestone shown
    };
    // The bar toward the next milestone after n spins.
    static Progress ProgressOf(int n);
    static std::string ProgressText(int n);
};
