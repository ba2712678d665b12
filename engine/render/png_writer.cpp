/*
 * Turns RGBA pixels into a PNG in memory, then writes it to disk in one go. EncodePng filters the
 * rows, compresses them as one block and wraps the result in chunks built by Chunk and Put32. An
 * empty vector is its only failure signal; WritePng tests for it before opening the file, so a bad
 * image leaves an existing file untouched.
 */
#include "engine/render/png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ae {
namespace {

// PNG numbers are big-endian: 1280 (0x500) goes out as 00 00 05 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t len) {
    Put32(out, static_cast<std::uint32_t>(len));
    // An index, not a pointer: the inserts below may move the buffer. The CRC covers type and data
    // but not the length, hence the start after Put32.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (len) out.insert(out.end(), data, data + len);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(len + 4));
    Put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, int stride) {
    std::vector<std::uint8_t> out;
    // The upper limits keep the raw size at or below 16384 * 49153 bytes, about 805 million, which
    // fits a 32-bit uLong.
    if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384 || stride < width * 4) return out;
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);

    // Each row: filter type 1 (difference to the pixel on the left), then RGB bytes.
    const std::size_t rowBytes = 1 + w * 3;
    std::vector<std::uint8_t> raw(rowBytes * h);
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* src = rgba + y * static_cast<std::size_t>(stride);
        std::uint8_t* dst = raw.data() + y * rowBytes;
        dst[0] = 1;
        std::uint8_t prev[3] = {0, 0, 0};
        for (std::size_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                std::uint8_t v = src[x * 4 + static_cast<std::size_t>(c)];
                // The difference wraps modulo 256: 250 followed by 4 stores 10, and a reader gets
                // 4 back from 250 + 10.
                dst[1 + x * 3 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(v - prev[c]);
                prev[c] = v;
            }
    }
    // zlen goes in as the buffer's capacity and comes back as the compressed size, so z is cut to
    // it afterwards.
    uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return out;
    z.resize(zlen);

    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), sig, sig + 8);
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(width));
    Put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", ihdr.data(), ihdr.size());
    Chunk(out, "IDAT", z.data(), z.size());
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, int stride,
              std::string* error) {
    auto bytes = EncodePng(width, height, rgba, stride);
    if (bytes.empty()) {
        if (error) *error = "the image could not be encoded";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = std::string("cannot open for writing: ") + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes what is still buffered, so its result counts too; it stands first so that the
    // file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok && error) *error = "write failed";
    return ok;
}

}  // namespace ae
