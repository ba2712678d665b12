/*
 * Reads the layout of a WAV file without loading its samples. It checks the RIFF header, then
 * walks the chunks until it reaches the data chunk, whose size gives the frame count. The format
 * chunk has to come earlier, since the size of a frame depends on it; a file that breaks this
 * order, ends early or holds a format outside the accepted ranges gives nullopt.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>

namespace ae {
namespace {
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::optional<WavInfo> ReadWavInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return std::nullopt;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return std::nullopt;
    WavInfo info;
    bool haveFmt = false;
    // Caps the walk at 64 chunks, so a file made of countless tiny chunks is given up early.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) return std::nullopt;
        std::uint32_t size = U32(ch + 4);
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            if (size < 16 || size > 1024) return std::nullopt;
            unsigned char fmt[1024];
            if (!in.read(reinterpret_cast<char*>(fmt), size)) return std::nullopt;
            std::uint16_t format = U16(fmt);
            if (format == 0xFFFE && size >= 26) format = U16(fmt + 24);  // extensible: the sub-format
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            info.bitsPerSample = U16(fmt + 14);
            info.floatSamples = format == 3;
            if (format != 1 && format != 3) return std::nullopt;
            if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 || info.sampleRate > 384000)
                return std::nullopt;
            if (info.bitsPerSample != 8 && info.bitsPerSample != 16 && info.bitsPerSample != 24 &&
                info.bitsPerSample != 32)
                return std::nullopt;
            haveFmt = true;
            if (size & 1) in.ignore(1);
        } else if (std::memcmp(ch, "data", 4) == 0) {
            if (!haveFmt) return std::nullopt;
            std::uint64_t frameBytes = static_cast<std::uint64_t>(info.channels) * (info.bitsPerSample / 8);
            // 16-bit stereo has 4 bytes a frame, so 176400 bytes are 44100 frames. The format
            // checks keep frameBytes at 1 or more.
            info.frames = size / frameBytes;
            return info;
        } else {
            // Chunks are padded to an even length: one of 5 bytes takes up 6.
            in.ignore(size + (size & 1));
        }
    }
    return std::nullopt;
}

}  // namespace ae
