#pragma once
// Number formats of the game's labels, with the usual .NET meanings (one culture: ',' groups
// thousands, '.' separates decimals):
//   "0,0"   at least two digits, thousands grouped:     0 -> "00", 7 -> "07", 1500 -> "1,500"
//   "N0"    thousands grouped, no decimals ("N2": two decimals)
//   "D2"    at least two digits, no grouping:           5 -> "05"
//   Composite("{0,10:N0}", {1500}) -> "     1,500" (right-aligned in 10; a negative width aligns left)
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ae::fmt {

// One number in a standard ("D", "Dn", "N", "Nn") or custom ("0", "00", "0,0", "#,0") format.
// An unknown format is logged and the plain decimal form returned.
std::string Number(std::int64_t value, std::string_view format);
// "{index[,width][:format]}" items, "{{" and "}}" for braces. A bad item is logged and left out.
std::string Composite(std::string_view format, std::initializer_list<std::int64_t> args);

// A float in its shortest plain decimal form: 5 -> "5", 7.5 -> "7.5", 18000 -> "18000".
std::string Plain(float value);

inline std::string Grouped(std::int64_t v) { return Number(v, "0,0"); }                 // "0,0"
inline std::string RightN0(std::int64_t v) { return Composite("{0,10:N0}", {v}); }      // "{0,10:N0}"
inline std::string D2(std::int64_t v) { return Number(v, "D2"); }
// Countdowns "{0:D2}:{1:D2}:{2:D2}" (hours, minutes, seconds) and "{0:D2}:{1:D2}" (minutes, seconds).
inline std::string HoursMinutesSeconds(std::int64_t h, std::int64_t m, std::int64_t s) {
    return Composite("{0:D2}:{1:D2}:{2:D2}", {h, m, s});
}
inline std::string MinutesSeconds(std::int64_t m, std::int64_t s) { return Composite("{0:D2}:{1:D2}", {m, s}); }

}  // namespace ae::fmt
