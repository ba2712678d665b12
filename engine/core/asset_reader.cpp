/*
 * Each typed getter follows the same route: Find fetches the raw value, Number or a type test
 * judges it, and Warn logs a rejected one before the caller's default is returned. Object and
 * Objects descend by building child readers that carry the source name and a longer path, so a
 * message from deep in the tree still gives the full location. Lookups run against the parsed tree
 * through a stored pointer, and nothing here modifies that tree.
 */
#include "engine/core/asset_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace ae {

namespace {
// Returns -1 for anything that is not a hex digit; ParseColor relies on that sign to reject bad
// text before doing arithmetic with the digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A static object, because a reader stores the address of its node and a temporary would leave
// that pointer dangling.
const Json& EmptyObject() {
    static const Json kEmpty = Json::object();
    return kEmpty;
}

// Keeps log lines short: strings appear without quotes, other values as JSON text, and anything
// above 40 bytes is cut to 40 plus "...".
std::string Shown(const Json& v) {
    std::string s = v.is_string() ? v.get<std::string>() : v.dump();
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}
}  // namespace

std::optional<Color> ParseColor(const std::string& s) {
    if (s.size() < 2 || s[0] != '#') return std::nullopt;
    std::string h = s.substr(1);
    // Every digit is checked before the length is looked at, so the conversions below only see
    // values from 0 to 15.
    for (char c : h)
        if (HexDigit(c) < 0) return std::nullopt;
    // Joins two digits, so "7f" gives 7 * 16 + 15 = 127. It is called only for lengths 6 and 8,
    // where i + 1 stays inside the string.
    auto byte = [&](std::size_t i) { return HexDigit(h[i]) * 16 + HexDigit(h[i + 1]); };
    // Multiplying by 17 repeats the digit: "8" becomes 136, the same as "88", and "f" becomes 255.
    if (h.size() == 3) return Color::RGB(HexDigit(h[0]) * 17, HexDigit(h[1]) * 17, HexDigit(h[2]) * 17);
    if (h.size() == 6) return Color::RGB(byte(0), byte(2), byte(4));
    if (h.size() == 8) return Color::RGB(byte(0), byte(2), byte(4), byte(6));
    return std::nullopt;
}

std::string ColorToHex(Color c) {
    // Clamping first keeps the result within 0 to 255, so each channel prints as exactly two
    // digits; 0.5 gives 127.5, which rounds to 128, or "80".
    auto b = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

AssetReader::AssetReader(const Json& node, std::string source, std::string path)
    : node_(&node), source_(std::move(source)), path_(std::move(path)) {}

AssetReader AssetReader::Empty(std::string source) { return AssetReader(EmptyObject(), std::move(source)); }

std::string AssetReader::PathOf(const std::string& key) const {
    if (path_.empty()) return key;
    // An index key attaches without a dot: "sounds" and "[1]" give "sounds[1]", while "stats" and
    // "speed" give "stats.speed".
    if (!key.empty() && key[0] == '[') return path_ + key;
    return path_ + "." + key;
}

void AssetReader::Warn(const std::string& key, const std::string& what) const {
    Log::Warn(Str(source_, ": '", PathOf(key), "' ", what));
}

const Json* AssetReader::Find(const std::string& key) const {
    if (!node_->is_object()) return nullptr;
    auto it = node_->find(key);
    return it == node_->end() || it->is_null() ? nullptr : &*it;
}

AssetReader AssetReader::Object(const std::string& key) const {
    const Json* v = Find(key);
    if (v && !v->is_object()) Warn(key, "is not an object; using none");
    // The fallback is the static empty object, so the child's pointer stays valid and its getters
    // all miss and return their defaults without further log lines.
    return AssetReader(v && v->is_object() ? *v : EmptyObject(), source_, PathOf(key));
}

std::vector<AssetReader> AssetReader::Objects(const std::string& key, std::size_t maxItems) const {
    std::vector<AssetReader> out;
    const Json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        Warn(key, "is not a list; using none");
        return out;
    }
    if (v->size() > maxItems) Warn(key, Str("has ", v->size(), " members; only the first ", maxItems, " are used"));
    for (std::size_t i = 0; i < v->size() && i < maxItems; ++i) {
        std::string item = Str(key, "[", i, "]");
        // A skipped member leaves no gap, so positions in the result can differ from those in the
        // file. The path keeps the file's index, which is what the log shows.
        if ((*v)[i].is_object())
            out.emplace_back((*v)[i], source_, PathOf(item));
        else
            Warn(item, "is not an object; skipped");
    }
    return out;
}

std::vector<std::string> AssetReader::Names(std::size_t maxItems) const {
    std::vector<std::string> out;
    if (!node_->is_object()) return out;
    // Logged directly because the subject is this node itself; Warn would append a key to path_.
    if (node_->size() > maxItems)
        Log::Warn(Str(source_, ": '", path_, "' has ", node_->size(), " members; only the first ", maxItems, " are used"));
    for (auto it = node_->begin(); it != node_->end() && out.size() < maxItems; ++it) out.push_back(it.key());
    return out;
}

std::optional<double> AssetReader::Number(const Json& v, AssetRange range, bool integer, std::string& why) {
    double d = v.is_number() ? v.get<double>() : 0;
    // NaN and infinities are let through this test, so that they are reported as out of range and
    // not as fractions. With integer set, 2.5 stops here and 5.0 passes.
    if (!v.is_number() || (integer && std::isfinite(d) && std::floor(d) != d)) {
        why = Str("is ", Shown(v), ", not ", integer ? "a whole number" : "a number");
        return std::nullopt;
    }
    // The explicit isfinite test is needed because NaN compares false with both limits and would
    // otherwise be accepted.
    if (!std::isfinite(d) || d < range.min || d > range.max) {
        why = Str("is ", Shown(v), ", outside [", range.min, ", ", range.max, "]");
        return std::nullopt;
    }
    return d;
}

float AssetReader::Float(const std::string& key, float def, AssetRange range) const {
    const Json* v = Find(key);
    if (!v) return def;
    std::string why;
    auto d = Number(*v, range, false, why);
    if (!d) {
        Warn(key, Str(why, "; using ", def));
        return def;
    }
    // The range was checked in double, before this narrowing, so the limits apply to the value as
    // written in the file.
    return static_cast<float>(*d);
}

int AssetReader::Int(const std::string& key, int def, AssetRange range) const {
    const Json* v = Find(key);
    if (!v) return def;
    // Narrows the caller's range to what an int can hold, so the final cast cannot overflow: a
    // maximum of 1e10 becomes 2147483647.
    range.min = std::max(range.min, -2147483648.0);
    range.max = std::min(range.max, 2147483647.0);
    std::string why;
    auto d = Number(*v, range, true, why);
    if (!d) {
        Warn(key, Str(why, "; using ", def));
        return def;
    }
    return static_cast<int>(*d);
}

bool AssetReader::Bool(const std::string& key, bool def) const {
    const Json* v = Find(key);
    if (!v) return def;
    // Only JSON true and false count; 0, 1 and "true" are rejected and logged.
    if (!v->is_boolean()) {
        Warn(key, Str("is ", Shown(*v), ", not true or false; using ", def ? "true" : "false"));
        return def;
    }
    return v->get<bool>();
}

std::string AssetReader::Text(const std::string& key, const std::string& def) const {
    const Json* v = Find(key);
    if (!v) return def;
    if (!v->is_string()) {
        Warn(key, Str("is ", Shown(*v), ", not a text; using \"", def, "\""));
        return def;
    }
    return v->get<std::string>();
}

Color AssetReader::Colour(const std::string& key, Color def) const {
    const Json* v = Find(key);
    if (!v) return def;
    // A value that is not a string ends up as nullopt, just like malformed text, so both share one
    // warning.
    auto c = v->is_string() ? ParseColor(v->get<std::string>()) : std::nullopt;
    if (!c) {
        Warn(key, Str("is ", Shown(*v), ", not a colour; using ", ColorToHex(def)));
        return def;
    }
    return *c;
}

Vec2 AssetReader::Vec(const std::string& key, Vec2 def, AssetRange range) const {
    const Json* v = Find(key);
    if (!v) return def;
    // Starts as the message for a wrong shape. If the shape is right but a component fails, Number
    // overwrites it with the reason for that component.
    std::string why = Str("is ", Shown(*v), ", not a pair of numbers");
    if (v->is_array() && v->size() == 2) {
        auto x = Number((*v)[0], range, false, why);
        // y is examined only when x passed, so why describes the first component that failed.
        auto y = x ? Number((*v)[1], range, false, why) : std::nullopt;
        if (x && y) return {static_cast<float>(*x), static_cast<float>(*y)};
    }
    Warn(key, Str(why, "; using [", def.x, ", ", def.y, "]"));
    return def;
}

std::pair<float, float> AssetReader::Span(const std::string& key, float low, float high, AssetRange range) const {
    const Json* v = Find(key);
    if (!v) return {low, high};
    if (v->is_number()) {
        std::string why;
        if (auto d = Number(*v, range, false, why)) return {static_cast<float>(*d), static_cast<float>(*d)};
        Warn(key, Str(why, "; using [", low, ", ", high, "]"));
        return {low, high};
    }
    // Vec does the checking and warning for anything that is not a single number. Its result is
    // then sorted, so [5, 2] comes back as {2, 5}.
    Vec2 r = Vec(key, {low, high}, range);
    return {std::min(r.x, r.y), std::max(r.x, r.y)};
}

std::vector<std::string> AssetReader::Texts(const std::string& key, std::size_t maxItems) const {
    std::vector<std::string> out;
    const Json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        Warn(key, "is not a list; using none");
        return out;
    }
    if (v->size() > maxItems) Warn(key, Str("has ", v->size(), " members; only the first ", maxItems, " are used"));
    for (std::size_t i = 0; i < v->size() && i < maxItems; ++i) {
        const Json& e = (*v)[i];
        if (e.is_string()) {
            out.push_back(e.get<std::string>());
        } else {
            // Unlike Objects, a bad member keeps its place as an empty string, so later entries
            // stay at their index from the file.
            Warn(Str(key, "[", i, "]"), Str("is ", Shown(e), ", not a text; using \"\""));
            out.emplace_back();
        }
    }
    return out;
}

}  // namespace ae
