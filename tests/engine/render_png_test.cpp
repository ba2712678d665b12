// The screenshot PNG writer: a valid file whose pixels read back as written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/png_writer.h"
#include "png_reader.h"

namespace {

using namespace ae;
using pngtest::Decode;
using pngtest::Decoded;

// Encodes small images whose pixels are known, decodes the bytes with the png_reader helper and
// compares. The encoder takes four bytes a pixel and a stride that may be longer than the row; the
// picture holds three bytes a pixel. Refused input gives an empty result, and a file that cannot
// be written gives false and a message.
TEST(RenderPng, PixelsReadBackAsWritten) {
    const int w = 5, h = 3, stride = w * 4 + 4;  // rows padded, as a texture read may be
    // The 0xEE fill stays in the last 4 bytes of each 24-byte row, so an encoder that ignored the
    // stride would bring it into the picture.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(stride * h), 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * stride + x * 4)];
            p[0] = static_cast<std::uint8_t>(x * 50);
            p[1] = static_cast<std::uint8_t>(y * 100);
            // The channels peak at 200, 200 and 255, so nothing wraps and a swapped channel shows.
            p[2] = static_cast<std::uint8_t>(255 - x * 7 - y);
            p[3] = 17;  // alpha is dropped
        }
    Decoded d = Decode(EncodePng(w, h, rgba.data(), stride));
    EXPECT_TRUE(d.crcOk);
    EXPECT_TRUE(d.ended);
    ASSERT_EQ(d.w, 5u);
    ASSERT_EQ(d.h, 3u);
    ASSERT_EQ(d.rgb.size(), 45u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(d.rgb[static_cast<std::size_t>((y * w + x) * 3 + c)],
                          rgba[static_cast<std::size_t>(y * stride + x * 4 + c)]);
}

TEST(RenderPng, RefusesBadInput) {
    std::vector<std::uint8_t> px(64, 0);
    EXPECT_TRUE(EncodePng(0, 4, px.data(), 16).empty());
    EXPECT_TRUE(EncodePng(4, -1, px.data(), 16).empty());
    EXPECT_TRUE(EncodePng(4, 4, nullptr, 16).empty());
    EXPECT_TRUE(EncodePng(4, 4, px.data(), 8).empty()) << "stride shorter than a row";
}

TEST(RenderPng, WriteReportsFailure) {
    std::vector<std::uint8_t> px(16, 200);
    std::string err;
    EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", 2, 2, px.data(), 8, &err));
    EXPECT_FALSE(err.empty());

    auto path = std::filesystem::path(::testing::TempDir()) / "render_png_test.png";
    ASSERT_TRUE(WritePng(path.string(), 2, 2, px.data(), 8, &err)) << err;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Decoded d = Decode(bytes);
    EXPECT_EQ(d.w, 2u);
    // Four pixels of three bytes each: the 16 bytes put in lose their alpha.
    EXPECT_EQ(d.rgb, std::vector<std::uint8_t>(12, 200));
    std::filesystem::remove(path);
}

}  // namespace
