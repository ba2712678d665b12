#pragma once
// A small PNG writer (8-bit RGB, zlib-compressed) for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace ae {

// Encodes RGBA pixels (4 bytes each, rows of strideBytes) as an RGB PNG; alpha is dropped.
// Empty on bad dimensions or a compression failure.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba, int strideBytes);
// Writes the encoded image; false with error set when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, int strideBytes,
              std::string* error = nullptr);

}  // namespace ae
