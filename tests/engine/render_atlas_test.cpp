// The atlas's parts that need no window: shelf packing and the reading of UTF-8 text.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sdl_atlas.h"

namespace {

using ae::DecodeUtf8;
using ae::ShelfPacker;

struct Box {
    int x, y, w, h;
};
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPackerTest, PlacesWithinThePageWithoutOverlapUntilFull) {
    ShelfPacker p(64, 64);
    std::vector<Box> placed;
    const int sizes[][2] = {{10, 12}, {30, 12}, {20, 8}, {64, 20}, {5, 5}, {12, 13}, {40, 10}};
    for (auto [w, h] : sizes) {
        int x = -1, y = -1;
        ASSERT_TRUE(p.Place(w, h, x, y)) << w << "x" << h;
        Box b{x, y, w, h};
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, 64);
        EXPECT_LE(y + h, 64);
        for (const Box& o : placed) EXPECT_FALSE(Overlap(b, o)) << w << "x" << h;
        placed.push_back(b);
    }
    int x = 0, y = 0;
    EXPECT_FALSE(p.Place(65, 1, x, y)) << "wider than the page";
    EXPECT_FALSE(p.Place(0, 4, x, y));
    while (p.Place(16, 16, x, y)) {
    }
    EXPECT_FALSE(p.Place(16, 16, x, y)) << "a full page stays full";
    p.Clear();
    EXPECT_TRUE(p.Place(64, 64, x, y)) << "an emptied page has all its room again";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(DecodeUtf8Test, ReadsCodePointsAndReplacesMalformedBytes) {
    struct Case {
        const char* text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"Ab 1", {'A', 'b', ' ', '1'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},       // two bytes
        {"\xE2\x82\xAC", {0x20AC}},                     // three
        {"\xF0\x9F\x98\x80", {0x1F600}},                // four
        {"\xC3", {0xFFFD}},                             // cut short at the end
        {"\xC3(", {0xFFFD, '('}},                       // a lead byte without its follower
        {"\x80x", {0xFFFD, 'x'}},                       // a stray follower
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                 // an overlong form
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},     // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past the last code point
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
