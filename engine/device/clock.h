#pragma once
// The device clock: local date and time, and a clock that resists changes of the device time
// (the wall time at start plus monotonic time since). Both can be replaced in tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ae {

struct DateTime {
    int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;
    int dayOfYear() const;  // 1-366
    int dayOfWeek() const;  // 0 Sunday .. 6 Saturday
    std::int64_t ToSeconds() const;  // seconds since 1970-01-01 00:00:00 of this calendar (no zone)
    static DateTime FromSeconds(std::int64_t s);
    DateTime AddSeconds(std::int64_t s) const { return FromSeconds(ToSeconds() + s); }
    DateTime AddDays(int d) const { return AddSeconds(std::int64_t(d) * 86400); }
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    // A real calendar date and time of day (month 1-12, day within the month, 00:00:00-23:59:59).
    bool Valid() const;
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
};

class Clock {
public:
    // Local date and time of the device.
    static DateTime Now();
    // Resists device time changes: wall time at start plus monotonic time since.
    static DateTime SteadyNow();
    // The game's short-date text (one fixed culture: M/d/yyyy), compared as text.
    static std::string ShortDate(const DateTime& d);
    static std::string ShortDateToday() { return ShortDate(Now()); }
    // The general date and time text (M/d/yyyy h:mm:ss AM|PM), and its strict reader:
    // nullopt for any text that is not exactly that form with a real date and time.
    static std::string GeneralText(const DateTime& d);
    static std::optional<DateTime> ParseGeneral(const std::string& text);

    // Tests: replace either clock (nullptr restores the device's); each returns the one replaced.
    static std::function<DateTime()> SetNowOverride(std::function<DateTime()> f);
    static std::function<DateTime()> SetSteadyOverride(std::function<DateTime()> f);
};

// Fixed-step runs: while one lives, both clocks start where the device's stood when it was made
// and move on only by Advance(), so cooldowns and days follow the frames played, not the wall.
class FrameClock {
public:
    FrameClock();
    ~FrameClock();  // back to the clocks it replaced
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;
    void Advance(double seconds);
    double elapsed() const { return elapsed_; }

private:
    DateTime now0_, steady0_;
    double elapsed_ = 0;
    std::function<DateTime()> oldNow_, oldSteady_;
};

}  // namespace ae
