/*
 * Turns integers and floats into label text. Composite walks its format once, copies plain text
 * through and hands each item's value and format to Number, which keeps the sign apart, takes the
 * digits from Magnitude, then pads and groups them. Nothing is kept between calls, and a format
 * that cannot be used costs a log line and a plainer or shorter result.
 */
#include "engine/ui/format.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace ae::fmt {

namespace {

// Digits of |v| without sign (safe for the most negative value).
std::string Magnitude(std::int64_t v) {
    // Negating in unsigned arithmetic avoids signed overflow: the magnitude of the lowest int64
    // does not fit in an int64.
    std::uint64_t m = v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
    return std::to_string(m);
}

std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1500" that is i = 1 with 3 left, giving "1,500".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

std::string PadLeft(std::string s, std::size_t width, char c) {
    if (s.size() < width) s.insert(0, width - s.size(), c);
    return s;
}

// Succeeds only when the whole text is a number, so "5x" and " 5" fail. On "5x" out has already
// become 5, so a caller must reset or ignore it after a failure.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string Number(std::int64_t v, std::string_view f) {
    const std::string sign = v < 0 ? "-" : "";
    const std::string digits = Magnitude(v);
    if (f.empty()) return sign + digits;
    char kind = f[0];
    if (kind == 'D' || kind == 'd' || kind == 'N' || kind == 'n') {
        // -1 means no precision was given, -2 a malformed one such as "D100" or "Nx", which falls
        // through to the warning at the end.
        int precision = -1;
        if (f.size() > 1 && (!ParseInt(f.substr(1), precision) || precision < 0 || precision > 99)) precision = -2;
        if (precision != -2) {
            if (kind == 'D' || kind == 'd') return sign + PadLeft(digits, static_cast<std::size_t>(std::max(precision, 0)), '0');
            int decimals = precision < 0 ? 2 : precision;
            std::string out = sign + Group(digits);
            if (decimals > 0) out += "." + std::string(static_cast<std::size_t>(decimals), '0');
            return out;
        }
    } else if (f.find_first_not_of("0#,") == std::string_view::npos) {
        // Custom: '0' places set the minimum digits; a ',' between places groups thousands.
        std::size_t zeros = 0, first = f.find_first_of("0#"), last = f.find_last_of("0#");
        bool grouping = false;
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (f[i] == '0') ++zeros;
            if (f[i] == ',' && first != std::string_view::npos && i > first && i < last) grouping = true;
        }
        // Zero has no digits when the format has no '0' place: "#,#" gives an empty text, "#,0"
        // gives "0". Padding comes before grouping, so added zeros are grouped too.
        std::string d = digits == "0" && zeros == 0 ? "" : PadLeft(digits, zeros, '0');
        if (grouping) d = Group(d);
        return (d.empty() ? "" : sign) + d;
    }
    Log::Warn(Str("Unknown number format '", std::string(f), "'"));
    return sign + digits;
}

std::string Composite(std::string_view f, std::initializer_list<std::int64_t> list) {
    std::vector<std::int64_t> args(list);
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') ++i;
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        std::size_t close = f.find('}', i);
        if (close == std::string_view::npos) {
            Log::Warn(Str("Format '", std::string(f), "': an item is not closed"));
            break;
        }
        std::string_view item = f.substr(i + 1, close - i - 1);
        // Set before the checks below so that a rejected item is skipped as well; the loop's ++i
        // then steps past the brace.
        i = close;
        std::string_view spec;
        // The colon is split off before the comma because the format may hold a comma itself:
        // "{0:0,0}" has no width.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0, index = -1;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            if (!ParseInt(item.substr(comma + 1), width)) width = 0;
            item = item.substr(0, comma);
        }
        if (!ParseInt(item, index) || index < 0 || static_cast<std::size_t>(index) >= args.size()) {
            Log::Warn(Str("Format '", std::string(f), "': no argument for item {", std::string(item), "}"));
            continue;
        }
        std::string text = Number(args[static_cast<std::size_t>(index)], spec);
        std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
        if (text.size() < w) {
            if (width > 0)
                text.insert(0, w - text.size(), ' ');
            else
                text.append(w - text.size(), ' ');
        }
        out += text;
    }
    return out;
}

}  // namespace ae::fmt

namespace ae::fmt {

std::string Plain(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Room for any finite float in fixed notation; the largest has 39 digits.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string out(buf, res.ptr);
    return out == "-0" ? "0" : out;
}

}  // namespace ae::fmt
