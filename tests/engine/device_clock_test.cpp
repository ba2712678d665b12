/*
 * Checks that device time survives conversion to text and back, and that the sources of the
 * current time can be swapped out. The text tests only pass values in and compare results. The
 * other two install overrides that stay in force until replaced, read them back through Now and
 * SteadyNow, and end by setting both to nullptr so that no later test runs on a fixed time.
 */
#include <gtest/gtest.h>

#include "engine/device/clock.h"

using ae::Clock;
using ae::DateTime;

TEST(DeviceClock, GeneralTextRoundTripsAcrossTheDay) {
    const DateTime cases[] = {
        {2024, 2, 29, 0, 0, 0},    // midnight is 12 AM
        {2024, 2, 29, 11, 59, 59},
        {2024, 2, 29, 12, 0, 0},   // noon is 12 PM
        {2023, 12, 31, 23, 59, 59},
        {2025, 1, 1, 9, 5, 7},
    };
    for (const auto& d : cases) {
        auto text = Clock::GeneralText(d);
        auto back = Clock::ParseGeneral(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, d) << text;
    }
    EXPECT_EQ(Clock::GeneralText({2024, 2, 29, 0, 5, 9}), "2/29/2024 12:05:09 AM");
    EXPECT_EQ(Clock::GeneralText({2024, 7, 4, 13, 0, 0}), "7/4/2024 1:00:00 PM");
}

TEST(DeviceClock, ParseGeneralRejectsAnythingElse) {
    // The hour runs from 1 to 12, so 0 AM and 13 PM both fail. Minutes need two digits, the AM or
    // PM mark is upper case, and nothing may stand before or after the text.
    const char* bad[] = {
        "", "garbage", "2/30/2024 1:00:00 PM",  // no such day
        "2/29/2023 1:00:00 PM",                 // not a leap year
        "13/1/2024 1:00:00 PM", "1/1/2024 0:00:00 AM", "1/1/2024 13:00:00 PM", "1/1/2024 1:60:00 PM",
        "1/1/2024 1:00:00", "1/1/2024 1:00:00 PMX", "1/1/2024 1:0:00 PM", " 1/1/2024 1:00:00 PM",
        "1/1/2024 1:00:00 pm", "-1/1/2024 1:00:00 PM", "1/1/2024T1:00:00 PM",
    };
    for (const char* s : bad) EXPECT_FALSE(Clock::ParseGeneral(s).has_value()) << s;
}

TEST(DeviceClock, OverridesReplaceBothClocks) {
    Clock::SetNowOverride([] { return DateTime{2030, 5, 6, 7, 8, 9}; });
    Clock::SetSteadyOverride([] { return DateTime{2031, 1, 2, 3, 4, 5}; });
    EXPECT_EQ(Clock::Now(), (DateTime{2030, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Clock::SteadyNow().dayOfYear(), 2);
    Clock::SetNowOverride(nullptr);
    Clock::SetSteadyOverride(nullptr);
    EXPECT_TRUE(Clock::Now().Valid());
    EXPECT_TRUE(Clock::SteadyNow().Valid());
}

TEST(DeviceClock, FrameClockMovesOnlyByItsFramesAndGivesBackTheClocksItReplaced) {
    Clock::SetNowOverride([] { return DateTime{2030, 5, 6, 23, 59, 0}; });
    Clock::SetSteadyOverride([] { return DateTime{2031, 1, 2, 3, 4, 5}; });
    {
        // Takes over both overrides and starts from the times they gave; its destructor at the end
        // of this block puts them back.
        ae::FrameClock frames;
        EXPECT_EQ(Clock::Now(), (DateTime{2030, 5, 6, 23, 59, 0}));
        for (int i = 0; i < 90 * 60; ++i) frames.Advance(1.0 / 60);  // 90 s of frames
        frames.Advance(-5);  // time never runs back
        // Adding 1/60 5400 times leaves a rounding error, hence the tolerance. Had the -5 counted,
        // this would read 85.
        EXPECT_NEAR(frames.elapsed(), 90.0, 1e-6);
        EXPECT_EQ(Clock::Now(), (DateTime{2030, 5, 7, 0, 0, 30}));  // past midnight: a new day
        EXPECT_EQ(Clock::SteadyNow(), (DateTime{2031, 1, 2, 3, 5, 35}));
    }
    EXPECT_EQ(Clock::Now(), (DateTime{2030, 5, 6, 23, 59, 0}));
    EXPECT_EQ(Clock::SteadyNow(), (DateTime{2031, 1, 2, 3, 4, 5}));
    Clock::SetNowOverride(nullptr);
    Clock::SetSteadyOverride(nullptr);
}
