/*
 * Converts between calendar fields and a count of seconds, reads and writes fixed-form date text,
 * and supplies the wall and steady clocks. Date arithmetic goes through ToSeconds and FromSeconds,
 * which are inverses for valid dates and know no time zone. Both clocks ask a replaceable global
 * function first and fall back to the device when it is empty. FrameClock uses that hook to drive
 * both from a single count of played seconds, and puts the earlier functions back when it ends.
 */
#include "engine/device/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace ae {
namespace {
std::function<DateTime()> g_now, g_steady;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end: January and February belong
    // to the year before.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 moves day 0 to 1970-01-01. For 2000-03-01,
    // era is 5 and doe is 0, giving 730485 - 719468 = 11017.
    return std::int64_t(era) * 146097 + std::int64_t(doe) - 719468;
}

DateTime DeviceNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime DeviceSteady() {
    // Both statics are set on the first call, so "start" is the first time the steady clock is
    // asked. Later changes to the device time don't alter the result.
    static const DateTime start = DeviceNow();
    static const auto mono = std::chrono::steady_clock::now();
    auto since = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - mono).count();
    return start.AddSeconds(since);
}
}  // namespace

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t s) {
    // Rounds down for negative input too, since plain division would round toward zero. For -1,
    // days is -1 and rem is 86399, which is 1969-12-31 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    std::int64_t rem = s - days * 86400;
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, doe 146096
    // becomes 145999, so yoe is 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + static_cast<int>(era) * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March: 0 is March and 10 is January. The line that sets the year adds
    // back the one taken from January and February.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    DateTime r;
    r.year = y + (m <= 2);
    r.month = static_cast<int>(m);
    r.day = static_cast<int>(d);
    r.hour = static_cast<int>(rem / 3600);
    r.minute = static_cast<int>(rem / 60 % 60);
    r.second = static_cast<int>(rem % 60);
    return r;
}

int DateTime::dayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                            DaysFromCivil(year, 1, 1)) + 1;
}

int DateTime::dayOfWeek() const {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Day 0 must give 4, Thursday; 11 is 4 plus 7, which keeps the sum positive when days % 7 is
    // negative. Day -1 gives 10 % 7 = 3, Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

DateTime Clock::Now() { return g_now ? g_now() : DeviceNow(); }
DateTime Clock::SteadyNow() { return g_steady ? g_steady() : DeviceSteady(); }

std::string Clock::ShortDate(const DateTime& d) {
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

bool DateTime::Valid() const {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month was checked above, so the index is within the table. February 2000 gets 29 days,
    // February 1900 gets 28.
    int dim = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day >= 1 && day <= dim && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60;
}

std::string Clock::GeneralText(const DateTime& d) {
    // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
    int h12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", d.month, d.day, d.year, h12, d.minute, d.second,
                  d.hour < 12 ? "AM" : "PM");
    return buf;
}

namespace {
// Reads 1 to maxDigits decimal digits at s[i].
bool ReadNumber(const std::string& s, std::size_t& i, int maxDigits, int& out) {
    std::size_t start = i;
    int v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits) {
        v = v * 10 + (s[i] - '0');
        ++i;
    }
    if (i == start) return false;
    out = v;
    return true;
}
bool Expect(const std::string& s, std::size_t& i, char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
}
}  // namespace

std::optional<DateTime> Clock::ParseGeneral(const std::string& s) {
    DateTime d;
    int h12 = 0;
    std::size_t i = 0;
    if (!ReadNumber(s, i, 2, d.month) || !Expect(s, i, '/') || !ReadNumber(s, i, 2, d.day) || !Expect(s, i, '/') ||
        !ReadNumber(s, i, 4, d.year) || !Expect(s, i, ' ') || !ReadNumber(s, i, 2, h12) || !Expect(s, i, ':'))
        return std::nullopt;
    std::size_t m0 = i;
    // Minutes and seconds need exactly two digits, so "9:5:07" is refused.
    if (!ReadNumber(s, i, 2, d.minute) || i - m0 != 2 || !Expect(s, i, ':')) return std::nullopt;
    std::size_t s0 = i;
    if (!ReadNumber(s, i, 2, d.second) || i - s0 != 2 || !Expect(s, i, ' ')) return std::nullopt;
    // The length test comes first: it makes s[i] and s[i + 1] valid and rules out trailing text.
    if (s.size() != i + 2 || s[i + 1] != 'M' || (s[i] != 'A' && s[i] != 'P')) return std::nullopt;
    if (h12 < 1 || h12 > 12) return std::nullopt;
    // 12 counts as 0 before the PM half is added: 12 AM gives 0, 12 PM gives 12, 1 PM gives 13.
    d.hour = (h12 % 12) + (s[i] == 'P' ? 12 : 0);
    if (!d.Valid()) return std::nullopt;
    return d;
}

std::function<DateTime()> Clock::SetNowOverride(std::function<DateTime()> f) { return std::exchange(g_now, std::move(f)); }
std::function<DateTime()> Clock::SetSteadyOverride(std::function<DateTime()> f) {
    return std::exchange(g_steady, std::move(f));
}

// The start times are read before the overrides go in, so they come from whichever clocks were
// active. The overrides capture this, so the object must stay in place; copying is deleted.
FrameClock::FrameClock() : now0_(Clock::Now()), steady0_(Clock::SteadyNow()) {
    // Whole seconds played; the sum of many frame times may fall a hair short of a whole second.
    auto whole = [this] { return static_cast<std::int64_t>(std::floor(elapsed_ + 1e-6)); };
    oldNow_ = Clock::SetNowOverride([this, whole] { return now0_.AddSeconds(whole()); });
    oldSteady_ = Clock::SetSteadyOverride([this, whole] { return steady0_.AddSeconds(whole()); });
}

FrameClock::~FrameClock() {
    // Nested FrameClocks must end in reverse order of creation, or an outer one's functions would
    // be put back after it is gone.
    Clock::SetNowOverride(std::move(oldNow_));
    Clock::SetSteadyOverride(std::move(oldSteady_));
}

void FrameClock::Advance(double seconds) {
    // Zero and negative steps are ignored, so time never runs backwards.
    if (seconds > 0) elapsed_ += seconds;
}

}  // namespace ae
