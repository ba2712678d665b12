#pragma once
// Base64 with the standard alphabet and '=' padding.
#include <cstdint>
#include <string>
#include <vector>

class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    // False for text that is not Base64 (a bad character, bad padding or a length that is not a
    // multiple of 4 once blanks are skipped); out is then empty.
    static bool Decode(const std::string& text, std::vector<std::uint8_t>& out);
};
