#pragma once
// A reward button with a cooldown of stepTime seconds, counted down as hours, minutes and seconds.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"

class QB_RewardHour : public ae::Behaviour {
public:
    std::string rewardName;  // the preference key of the next-available time
    float stepTime = 0;      // the cooldown in seconds
    ae::Ref<ae::UIButton> btn_video;
    ae::Ref<ae::UICanvasGroup> canvas;  // enabled while counting: the waiting look
    ae::Ref<ae::GameObject> time_text;

    void OnEnable() override { Init(); }
    void FixedUpdate() override;
    void Init();
    // After a claim: saves the next-available time and restarts the countdown.
    void OnCallBack();

    double countdown() const { return CountdowTime; }
    bool flagOn() const { return flag_On; }

private:
    bool flag_On = false;
    int hours = 0, minutes = 0, seconds = 0;
    double steptime = 0;  // next-available time minus now, in seconds
    double CountdowTime = 0;
};
