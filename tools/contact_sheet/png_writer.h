#pragma once
// Writes 8-bit RGBA images as PNG files.
#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
