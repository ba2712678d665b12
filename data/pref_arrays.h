#pragma once
// Integer and boolean arrays in the preference store, as Base64 text of a fixed byte layout:
//   integers: byte 1, then each element as 4 bytes little-endian (two's complement), no count;
//   booleans: byte 2, the count as 4 bytes little-endian, then the bits, bit 0 first.
// A missing key reads as an empty array. A corrupt one logs an error naming the key, reads as an
// empty array, and is marked unreadable in the store (which keeps a copy before replacing it).
#include <cstdint>
#include <string>
#include <vector>

class PrefArrays {
public:
    static std::vector<std::uint8_t> IntArrayBytes(const std::vector<int>& values);
    static std::vector<std::uint8_t> BoolArrayBytes(const std::vector<bool>& values);
    // Decoders of the stored text; key names the array in the error line.
    static std::vector<int> ParseIntArray(const std::string& key, const std::string& text);
    static std::vector<bool> ParseBoolArray(const std::string& key, const std::string& text);

    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<bool> GetBoolArray(const std::string& key);
    static void SetIntArray(const std::string& key, const std::vector<int>& values);
    static void SetBoolArray(const std::string& key, const std::vector<bool>& values);

    // The game's longest array is 360. A stored boolean count above this is taken as corrupt;
    // of a longer integer array only this many entries are read (logged once).
    static constexpr std::int32_t kMaxCount = 1 << 16;
};
