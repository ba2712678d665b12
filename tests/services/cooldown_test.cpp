/*
 * Checks the three countdown buttons, QB_RewardDay, QB_RewardHour and QB_RewardTime, against a
 * clock moved by hand. Each test builds a button with MakeButton, hangs a timer on it with Attach
 * and reads the result through Due and Counting. The timers keep their next due time as text in
 * the preference store, which some tests write directly. Two kinds of time stay apart: now_ moves
 * only when a test sets it, while frame steps run the countdown.
 */
#include "services_fixture.h"

#include "engine/ui/ui.h"
#include "services/qb_reward_day.h"
#include "services/qb_reward_hour.h"
#include "services/qb_reward_time.h"

namespace {
// A timed button of the menu: the button, its waiting-look group, the countdown label and the
// timer component (added last, so that its enable finds the parts set).
struct TimedButton {
    ae::GameObject* root = nullptr;
    ae::UIButton* button = nullptr;
    ae::UICanvasGroup* group = nullptr;
    ae::GameObject* timeText = nullptr;
    ae::GameObject* btnObj = nullptr;
    std::string Text() const { return timeText->GetComponent<ae::UILabel>()->text; }
    // All three signs must agree, so a half-switched button is neither due nor counting.
    bool Due() const { return button->interactable && !group->enabled() && !timeText->activeSelf(); }
    bool Counting() const { return !button->interactable && group->enabled() && timeText->activeSelf(); }
};

TimedButton MakeButton() {
    TimedButton b;
    auto* canvas = ae::ui::Canvas("Menu");
    b.root = ae::ui::Node(canvas->gameObject(), "Pack", ae::ui::Center(0, 0, 200, 80));
    b.button = ae::ui::Button(b.root, "BtnVideo", ae::ui::Fill(), "Watch", ae::Color::White());
    b.group = ae::ui::Group(b.button->gameObject(), 0.5f, false);
    b.timeText = ae::ui::Label(b.root, "Time", ae::ui::Fill(), "", 20)->gameObject();
    b.btnObj = ae::ui::Node(b.root, "Free");
    return b;
}

// The fields are filled in by the initialiser, before the component is enabled, because enabling
// already reads the key and sets the look. The day timer names its group differently and has an
// extra object that shows when due.
template <class T>
T* Attach(TimedButton& b, const std::string& key, float step) {
    return b.root->AddComponentInit<T>([&](T& t) {
        t.rewardName = key;
        t.stepTime = step;
        t.btn_video = b.button;
        if constexpr (std::is_same_v<T, QB_RewardDay>) {
            t.canvasGroup = b.group;
            t.btnObj = b.btnObj;
        } else {
            t.canvas = b.group;
        }
        t.time_text = b.timeText;
    });
}

class CooldownTest : public ServicesTest {
protected:
    // One fixed step (0.02 s) per frame.
    void FixedSteps(int n) { Step(n, 0.02f); }
};
}  // namespace

TEST_F(CooldownTest, NeverClaimedIsDueAtOnce) {
    auto a = MakeButton(), b = MakeButton(), c = MakeButton();
    Attach<QB_RewardDay>(a, "freePack", 0);
    Attach<QB_RewardHour>(b, "freeSpin", 14400);
    Attach<QB_RewardTime>(c, "videoPack", 600);
    for (auto* t : {&a, &b, &c}) EXPECT_TRUE(t->Due());
    EXPECT_TRUE(a.btnObj->activeSelf());
}

TEST_F(CooldownTest, DailyClaimIsDueAtTheNextMidnight) {
    now_ = {2024, 6, 12, 23, 59, 0};
    auto b = MakeButton();
    auto* day = Attach<QB_RewardDay>(b, "freePack", 0);
    day->OnCallBack();
    EXPECT_EQ(ae::Prefs::Get().GetString("freePack"), "6/13/2024 12:00:00 AM");
    EXPECT_TRUE(b.Counting());
    EXPECT_FALSE(b.btnObj->activeSelf());
    EXPECT_DOUBLE_EQ(day->countdown(), 60.0);
    // One step leaves 59.98 s, and the label drops the fraction.
    FixedSteps(1);
    EXPECT_EQ(b.Text(), "00:00:59");
    FixedSteps(2999);  // 60 s in all
    // 3000 steps bring the countdown to about zero, which still counts; the next two take it
    // below.
    EXPECT_TRUE(b.Counting());
    FixedSteps(2);
    EXPECT_TRUE(b.Due());
    EXPECT_TRUE(b.btnObj->activeSelf());
    EXPECT_TRUE(day->flagOn());
}

// Labels cut off fractions, and hours run past a day: 90061 s less 0.02 s is 25 h 1 min 0.98 s,
// shown as 25:01:00. The minutes-only label drops whole hours: 3900.98 s is 65 minutes and shows
// 05:00.
TEST_F(CooldownTest, CountdownLabels) {
    struct Case {
        const char* name;
        bool minutesOnly;
        int secondsLeft;  // saved next time minus now
        std::string afterOneStep;
    } cases[] = {
        {"hour: a fresh 4-hour claim", false, 14400, "03:59:59"},
        {"hour: over a day", false, 90061, "25:01:00"},
        {"time: 65 minutes left", true, 3901, "05:00"},
        {"time: ten minutes", true, 600, "09:59"},
        {"exactly zero still counts", false, 0, ""},
    };
    for (auto& c : cases) {
        auto b = MakeButton();
        // Storing the due time directly sets the time left without a claim, so the step length of
        // 0 given below plays no part.
        ae::Prefs::Get().SetString("key", ae::Clock::GeneralText(now_.AddSeconds(c.secondsLeft)));
        if (c.minutesOnly)
            Attach<QB_RewardTime>(b, "key", 0);
        else
            Attach<QB_RewardHour>(b, "key", 0);
        EXPECT_TRUE(b.Counting()) << c.name;
        FixedSteps(1);
        if (c.secondsLeft == 0)
            EXPECT_TRUE(b.Due()) << c.name;
        else
            EXPECT_EQ(b.Text(), c.afterOneStep) << c.name;
        // The whole canvas goes, and the step lets the destruction take effect before the next
        // case builds its own.
        ae::Destroy(b.root->transform()->root()->gameObject());
        Step(1);
    }
}

TEST_F(CooldownTest, ClaimStartsTheCooldownAndEnableResynchronises) {
    auto b = MakeButton();
    auto* hour = Attach<QB_RewardHour>(b, "spin", 14400);
    hour->OnCallBack();
    FixedSteps(1);
    EXPECT_EQ(b.Text(), "03:59:59");
    // The game's time stands still while it is away; the clock moves on.
    b.root->SetActive(false);
    // The frame step did not move now_, so exactly 14400 - 10800 = 3600 s remain when the enable
    // works it out again from the saved time.
    now_ = now_.AddSeconds(3 * 3600);
    b.root->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(b.Text(), "00:59:59");
    now_ = now_.AddSeconds(3600);
    b.root->SetActive(false);
    b.root->SetActive(true);
    EXPECT_TRUE(b.Counting());  // exactly 0 left counts down
    FixedSteps(1);
    EXPECT_TRUE(b.Due());
}

TEST_F(CooldownTest, UnreadableSavedTimeCountsAsDue) {
    // Empty, not a date, month 13 with day 45, and hour 25: numbers out of range are refused as
    // well as a wrong shape.
    for (const char* text : {"", "tomorrow", "13/45/2024 9:00:00 AM", "6/13/2024 25:00:00 PM"}) {
        ae::Prefs::Get().SetString("bad", text);
        auto a = MakeButton(), b = MakeButton(), c = MakeButton();
        Attach<QB_RewardDay>(a, "bad", 0);
        Attach<QB_RewardHour>(b, "bad", 60);
        Attach<QB_RewardTime>(c, "bad", 60);
        EXPECT_TRUE(a.Due()) << text;
        EXPECT_TRUE(b.Due()) << text;
        EXPECT_TRUE(c.Due()) << text;
    }
}

TEST_F(CooldownTest, TimeTakesItsDefaultFromTheLocalClock) {
    // The local clock set a week ahead of the tamper-resistant one: two days before local now
    // is still in the future of the other clock, so the button counts down.
    ae::Clock::SetNowOverride([this] { return now_.AddDays(7); });
    // Two days back from seven days ahead puts the default for the absent key five days in the
    // future.
    auto a = MakeButton(), b = MakeButton();
    Attach<QB_RewardTime>(a, "never", 60);
    Attach<QB_RewardHour>(b, "never", 60);
    EXPECT_TRUE(a.Counting());
    EXPECT_TRUE(b.Due());
}
