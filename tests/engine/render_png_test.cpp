// The screenshot PNG writer: a valid file whose pixels read back as written.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/png_writer.h"

namespace {

using namespace ae;

std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct Decoded {
    std::uint32_t w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    bool crcOk = true;
    bool ended = false;
};

// Enough of a reader for our own files: RGB8, one or more IDAT chunks, filters None and Sub.
Decoded Decode(const std::vector<std::uint8_t>& f) {
    Decoded d;
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) return d;
    std::vector<std::uint8_t> z;
    for (std::size_t i = 8; i + 12 <= f.size();) {
        std::uint32_t len = Be32(&f[i]);
        std::string type(f.begin() + static_cast<long>(i) + 4, f.begin() + static_cast<long>(i) + 8);
        const std::uint8_t* data = &f[i + 8];
        uLong crc = crc32(crc32(0L, Z_NULL, 0), &f[i + 4], len + 4);
        d.crcOk = d.crcOk && crc == Be32(&f[i + 8 + len]);
        if (type == "IHDR") {
            d.w = Be32(data);
            d.h = Be32(data + 4);
            EXPECT_EQ(data[8], 8);  // bit depth
            EXPECT_EQ(data[9], 2);  // RGB
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            d.ended = true;
        }
        i += 12 + len;
    }
    std::size_t row = 1 + d.w * 3;
    std::vector<std::uint8_t> raw(row * d.h);
    uLongf rawLen = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawLen, z.data(), static_cast<uLong>(z.size())) != Z_OK || rawLen != raw.size()) return d;
    for (std::size_t y = 0; y < d.h; ++y) {
        std::uint8_t filter = raw[y * row];
        for (std::size_t x = 0; x < d.w * 3; ++x) {
            std::uint8_t v = raw[y * row + 1 + x];
            if (filter == 1 && x >= 3) v = static_cast<std::uint8_t>(v + d.rgb[y * d.w * 3 + x - 3]);
            d.rgb.push_back(v);
        }
    }
    return d;
}

TEST(RenderPng, PixelsReadBackAsWritten) {
    const int w = 5, h = 3, stride = w * 4 + 4;  // rows padded, as a texture read may be
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(stride * h), 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * stride + x * 4)];
            p[0] = static_cast<std::uint8_t>(x * 50);
            p[1] = static_cast<std::uint8_t>(y * 100);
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
    EXPECT_EQ(d.rgb, std::vector<std::uint8_t>(12, 200));
    std::filesystem::remove(path);
}

}  // namespace
