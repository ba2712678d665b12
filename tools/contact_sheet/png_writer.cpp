/*
 * Packs an RGBA image into an in-memory PNG, one zlib stream in a single IDAT chunk, and then
 * writes it to disk in one go.
 */
#include "png_writer.h"

#include <zlib.h>

#include <cstdio>

namespace {
// Most significant byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data alone while the checksum covers type and data, which is why start is
// taken after the length.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}
}  // namespace

bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4) return false;
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(w * 4 + 1) * h);
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4;
        raw.insert(raw.end(), row, row + w * 4);
    }
    // compressBound gives the worst case; compress2 then replaces size with the real length, and
    // the buffer is trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    z.resize(size);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(w));
    Put32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so the file is closed even after a short write, and a failure while
    // flushing also counts.
    return std::fclose(f) == 0 && ok;
}
