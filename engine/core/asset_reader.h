#pragma once
// Reads the values of one asset file with their allowed ranges. A missing key (or null) gives
// the default quietly; a value of the wrong type, NaN or an infinity, or a value outside its
// range is logged with the file and the key's path and gives the default, so a broken file
// still makes something usable.
//
//   AssetReader r(json, "HeroV3s/Hero_3.json");
//   AssetReader stats = r.Object("stats");
//   float speed = stats.Float("speed", 1.5f, AssetRanges::kSpeed);
//   // logs: HeroV3s/Hero_3.json: 'stats.speed' is 1e+30, outside [0, 500]; using 1.5
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"

namespace ae {

// "#rgb", "#rrggbb" or "#rrggbbaa"; nullopt when malformed.
std::optional<Color> ParseColor(const std::string& text);
std::string ColorToHex(Color c);

// A closed range of allowed values.
struct AssetRange {
    double min;
    double max;
};

// The usual ranges; a field with a tighter meaning gives its own.
namespace AssetRanges {
inline constexpr AssetRange kTime{0, 600};             // seconds: durations, delays, lifetimes
inline constexpr AssetRange kSpeed{0, 500};            // world units a second
inline constexpr AssetRange kSize{0, 100};             // world units: radii, widths, lengths
inline constexpr AssetRange kOffset{-100, 100};        // world units: positions and offsets
inline constexpr AssetRange kScale{0.01, 100};         // a multiplier of a size
inline constexpr AssetRange kSignedScale{-100, 100};   // a scale that may mirror
inline constexpr AssetRange kAngle{-36000, 36000};     // degrees
inline constexpr AssetRange kFraction{0, 1};
inline constexpr AssetRange kFactor{-1000, 1000};      // ratios and magnitudes
inline constexpr AssetRange kStat{0, 1e7};             // power, hit points, energy
inline constexpr AssetRange kRate{0, 10000};           // things a second
inline constexpr AssetRange kCount{0, 10000};          // counts of things
inline constexpr AssetRange kAcceleration{-1000, 1000};  // world units a second squared
}  // namespace AssetRanges

class AssetReader {
public:
    // Reads the object node of the file named source (a path, for the log). The node must
    // outlive the reader and every reader made from it.
    AssetReader(const Json& node, std::string source, std::string path = "");

    // A reader of no values (every read gives its default).
    static AssetReader Empty(std::string source);

    const Json& json() const { return *node_; }
    const std::string& source() const { return source_; }
    // The key's path inside the file: "stats.speed", "sounds.skill2Sounds[1]".
    std::string PathOf(const std::string& key) const;

    // The value under key, nullptr when absent or null (or when this node is not an object).
    const Json* Find(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    // The object under key; an empty one when absent, or when it is not an object (logged).
    AssetReader Object(const std::string& key) const;
    // The objects of the list under key, at most maxItems of them; a longer list is cut short
    // and a member that is not an object is skipped (each logged).
    std::vector<AssetReader> Objects(const std::string& key, std::size_t maxItems) const;

    // The keys of this object, at most maxItems of them (a longer object is logged and cut short).
    std::vector<std::string> Names(std::size_t maxItems) const;

    float Float(const std::string& key, float def, AssetRange range) const;
    int Int(const std::string& key, int def, AssetRange range) const;
    bool Bool(const std::string& key, bool def) const;
    std::string Text(const std::string& key, const std::string& def) const;
    Color Colour(const std::string& key, Color def) const;
    // A pair [x, y], each in range.
    Vec2 Vec(const std::string& key, Vec2 def, AssetRange range) const;
    // A number (both ends) or a pair [low, high], each in range; low and high are put in order.
    std::pair<float, float> Span(const std::string& key, float low, float high, AssetRange range) const;
    // A list of texts, at most maxItems; members that are not texts are logged and give "".
    std::vector<std::string> Texts(const std::string& key, std::size_t maxItems) const;

    // Logs a problem with a key: "<source>: '<path>' <what>".
    void Warn(const std::string& key, const std::string& what) const;

private:
    // v when it is a number (a whole one if asked: 5 or 5.0), finite and in range; else nullopt
    // and why.
    static std::optional<double> Number(const Json& v, AssetRange range, bool integer, std::string& why);

    const Json* node_;
    std::string source_;
    std::string path_;
};

}  // namespace ae
