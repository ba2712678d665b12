#pragma once
// What the three cooldown timers share: the saved next-available time and the two looks of
// their button.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/device/clock.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"

namespace cooldown {

// The next-available time saved under key, or fallback when the key is absent. A text that does
// not read as a date and time is logged and counts as due (fallback).
ae::DateTime LoadNext(const std::string& key, const ae::DateTime& fallback);
void SaveNext(const std::string& key, const ae::DateTime& next);

struct Parts {
    ae::UIButton* button;
    ae::UICanvasGroup* group;
    ae::GameObject* timeText;
    ae::GameObject* btnObj;  // QB_RewardDay only
};
// Due: countdown hidden, button usable, waiting look off.
void ShowDue(const Parts& p);
// Counting: countdown shown, button not usable, waiting look on.
void ShowCounting(const Parts& p);
void SetText(ae::GameObject* timeText, const std::string& text);

// Seconds until the reward saved under key is due (below 0 when due; fallback when nothing is
// saved), with the button shown due or counting.
double Begin(const std::string& key, const ae::DateTime& fallback, const Parts& p);

// One fixed step of a countdown: subtracts the step first, then writes the label that label()
// makes of the seconds left; once it has run out, shows the due look one time (flagOn).
template <class Label>
void Step(double& countdown, bool& flagOn, const Parts& p, Label label);

// "{0:D2}:{1:D2}:{2:D2}" and "{0:D2}:{1:D2}".
std::string HoursText(int h, int m, int s);
std::string MinutesText(int m, int s);

template <class Label>
void Step(double& countdown, bool& flagOn, const Parts& p, Label label) {
    if (countdown > 0) {
        countdown -= ae::Time::fixedDeltaTime();
        SetText(p.timeText, label(countdown));
    } else if (!flagOn) {
        ShowDue(p);
        flagOn = true;
    }
}

}  // namespace cooldown
