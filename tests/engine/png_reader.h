/*
 * Turns the bytes of a PNG file into its size and plain RGB pixels, so that tests can compare
 * images. It checks the signature, walks the chunks while collecting compressed data, inflates
 * that in one go and undoes the row filters.
 */
#pragma once
// Enough of a PNG reader for the files our own writer makes, for tests.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pngtest {

// Each byte is widened before shifting, as a plain byte would become a signed int. The bytes 0, 0,
// 1, 0 give 256.
inline std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Empty rgb means decoding stopped early; the size may be set even then. crcOk starts true, so
// read it together with ended.
struct Decoded {
    std::uint32_t w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    bool crcOk = true;
    bool ended = false;
};

// Enough of a reader for our own files: RGB8, one or more IDAT chunks, filters None and Sub.
inline Decoded Decode(const std::vector<std::uint8_t>& f) {
    Decoded d;
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) return d;
    std::vector<std::uint8_t> z;
    for (std::size_t i = 8; i + 12 <= f.size();) {
        std::uint32_t len = Be32(&f[i]);
        std::string type(f.begin() + static_cast<long>(i) + 4, f.begin() + static_cast<long>(i) + 8);
        const std::uint8_t* data = &f[i + 8];
        // The checksum covers type and data but not the length, hence the 4 extra bytes.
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
            // Adds the same channel of the pixel to the left, wrapping at 256: 250 plus 10 gives
            // 4.
            if (filter == 1 && x >= 3) v = static_cast<std::uint8_t>(v + d.rgb[y * d.w * 3 + x - 3]);
            d.rgb.push_back(v);
        }
    }
    return d;
}

}  // namespace pngtest
