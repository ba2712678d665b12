// Asset values read with their ranges, and JSON text read with a nesting limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core_support.h"
#include "engine/core/asset_reader.h"
#include "engine/core/json_text.h"

using namespace ae;
using coretest::LogCapture;

namespace {

// A fixed JSON object feeds the reader tests, while the nesting test builds its own text. Each
// reader test wraps that object in an AssetReader, asks for values with a default and a range, and
// compares both the value returned and the text caught by LogCapture. Bad input therefore has to
// be visible twice: as the fallback value, and as a log line giving the full key path, such as
// 'stats.huge'. The nesting test checks the step before this, where text becomes JSON or is
// refused with a reason.
const Json kFile = [] {
    Json j = Json::parse(R"({
      "stats": {"speed": 2.5, "huge": 1e30, "negative": -4, "text": "fast", "whole": 7, "part": 7.5,
                "flag": true, "pair": [1, 2], "short": [1], "wide": [1, 500], "span": [3, 1]},
      "list": ["a", 5, "c", "d"],
      "items": [{"x": 1}, 2, {"x": 3}],
      "notObject": 5
    })");
    // JSON text has no literal for NaN or infinity, so these two are put in after parsing. 1e30
    // can stay in the text because it is finite and fails on the range alone.
    j["stats"]["nan"] = std::nan("");
    j["stats"]["inf"] = std::numeric_limits<double>::infinity();
    return j;
}();

TEST(AssetReader, NumbersOutOfRangeOrOfTheWrongTypeAreLoggedAndTakeTheDefault) {
    AssetReader stats = AssetReader(kFile, "heroes/h.json").Object("stats");
    struct Case {
        const char* key;
        float want;
        const char* logged;  // nullptr: nothing logged
    } cases[] = {
        {"speed", 2.5f, nullptr},
        {"absent", 9.f, nullptr},
        {"huge", 9.f, "heroes/h.json: 'stats.huge' is 1e+30, outside [0, 500]; using 9"},
        {"negative", 9.f, "'stats.negative' is -4, outside"},
        {"text", 9.f, "'stats.text' is fast, not a number; using 9"},
        {"nan", 9.f, "'stats.nan' is"},
        {"inf", 9.f, "'stats.inf' is"},
        {"flag", 9.f, "'stats.flag' is true, not a number"},
    };
    for (auto& c : cases) {
        // A fresh capture for each case keeps a line logged by an earlier key from satisfying a
        // later check, and lets the silent cases demand an empty log. An absent key is one of
        // these: it takes the default 9 without a word, unlike a key that is present but bad.
        LogCapture log;
        EXPECT_EQ(stats.Float(c.key, 9.f, AssetRanges::kSpeed), c.want) << c.key;
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.key << ": " << (log.lines.empty() ? "" : log.lines[0]);
        else
            EXPECT_TRUE(log.lines.empty()) << c.key;
    }
}

TEST(AssetReader, OtherKindsFallBackTheSameWay) {
    AssetReader r(kFile, "h.json");
    AssetReader stats = r.Object("stats");
    LogCapture log;
    EXPECT_EQ(stats.Int("whole", 0, AssetRanges::kCount), 7);
    EXPECT_EQ(stats.Int("part", 3, AssetRanges::kCount), 3);
    // The same 7 passed above under kCount, so here only the narrower range makes it fall back to
    // 3.
    EXPECT_EQ(stats.Int("whole", 3, {0, 5}), 3);
    EXPECT_EQ(stats.Bool("text", true), true);
    EXPECT_EQ(stats.Text("whole", "x"), "x");
    EXPECT_EQ(stats.Colour("text", Color::White()), Color::White());
    EXPECT_EQ(stats.Vec("pair", {0, 0}, AssetRanges::kOffset), (Vec2{1, 2}));
    EXPECT_EQ(stats.Vec("short", {4, 4}, AssetRanges::kOffset), (Vec2{4, 4}));
    EXPECT_EQ(stats.Vec("wide", {4, 4}, AssetRanges::kOffset), (Vec2{4, 4}));
    EXPECT_EQ(stats.Span("span", 0, 0, AssetRanges::kSize), (std::pair{1.f, 3.f}));  // put in order
    EXPECT_EQ(stats.Span("speed", 0, 0, AssetRanges::kSize), (std::pair{2.5f, 2.5f}));
    for (const char* part : {"'stats.part' is 7.5, not a whole number; using 3", "'stats.whole' is 7, outside [0, 5]",
                             "'stats.text' is fast, not true or false", "'stats.whole' is 7, not a text",
                             "'stats.text' is fast, not a colour", "'stats.short' is [1], not a pair",
                             "'stats.wide' is 500, outside [-100, 100]; using [4, 4]"})
        EXPECT_TRUE(log.Contains(part)) << part;
    // Seven lines for seven fallbacks: the good reads add none, and neither do the two Span reads,
    // where [3, 1] is reordered to 1..3 and the single number 2.5 becomes 2.5..2.5.
    EXPECT_EQ(log.lines.size(), 7u);

    log.lines.clear();
    // A member of the wrong kind still yields a usable reader over an empty object, so callers can
    // go on reading and get defaults.
    EXPECT_TRUE(r.Object("notObject").json().empty());
    EXPECT_TRUE(log.Contains("'notObject' is not an object"));
}

TEST(AssetReader, ListsAreCappedAndBadMembersSkipped) {
    AssetReader r(kFile, "h.json");
    LogCapture log;
    // The cap of 3 cuts off "d", and the bad member 5 becomes an empty text instead of vanishing,
    // so "c" keeps index 2.
    EXPECT_EQ(r.Texts("list", 3), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(log.Contains("'list' has 4 members; only the first 3 are used"));
    EXPECT_TRUE(log.Contains("'list[1]' is 5, not a text"));
    auto items = r.Objects("items", 10);
    // Objects drops the bad member, so later ones move up: {"x": 3} is third in the file but
    // items[1] here. The log still uses the position in the file.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Float("x", 0, AssetRanges::kOffset), 3);
    EXPECT_TRUE(log.Contains("'items[1]' is not an object; skipped"));
    EXPECT_TRUE(r.Texts("stats", 3).empty());
    EXPECT_TRUE(log.Contains("'stats' is not a list"));
}

TEST(JsonText, NestingPastTheLimitIsRefusedBeforeParsing) {
    auto nested = [](int depth, const char* open, const char* close) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += open;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    std::string why;
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth, "[", "]"), &why)) << why;
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1, "[", "]"), &why));
    EXPECT_EQ(why, "nests deeper than 64 levels");
    // The innermost object has no value, so this text is also invalid JSON. Getting the depth
    // message shows that the nesting check comes first.
    EXPECT_FALSE(ParseJson(nested(200000, "{\"a\":", "}"), &why));  // would exhaust the stack when copied
    EXPECT_EQ(why, "nests deeper than 64 levels");
    // Brackets inside strings, escaped quotes included, are text.
    auto j = ParseJson("{\"a\": \"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}", &why);
    ASSERT_TRUE(j) << why;
    // 100 square brackets, one unescaped quote and 100 braces make 201 characters.
    EXPECT_EQ((*j)["a"].get<std::string>().size(), 201u);
    for (const char* bad : {"", "{", "[1,]", "{\"a\": 1e400}", "nul"}) {
        EXPECT_FALSE(ParseJson(bad, &why)) << bad;
        EXPECT_EQ(why, "is not valid JSON") << bad;
    }
}

}  // namespace
