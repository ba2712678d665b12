/*
 * Turns integer and boolean arrays into tagged bytes, stores them as Base64 text and reads them
 * back. The setters encode and write in one step; the getters check that the key exists, then hand
 * the text to the parsers. A parser checks the Base64, the length and the tag byte before it reads
 * elements. A bad value is reported to the store and gives an empty array, or a shortened one when
 * an integer array is too long.
 */
#include "data/pref_arrays.h"

#include "data/base64.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace {

void PutInt32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 16) & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 24) & 0xFF));
}

// The caller must make sure that at + 3 is inside b. Each byte is widened before its shift, so a
// high top byte never lands in the sign bit of an int.
std::uint32_t GetUInt32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

// The stored value could not be read: logged, and the store keeps a copy of the file before the
// value is replaced.
void Unreadable(const std::string& key) { ae::Prefs::Get().MarkUnreadable(key); }

void Corrupt(const std::string& key) {
    ae::Log::Error("Corrupt preference file for " + key);
    Unreadable(key);
}

}  // namespace

// {1, -2} becomes 01, 01 00 00 00, FE FF FF FF: nine bytes, from which the parser gets the count
// back as (9 - 1) / 4 = 2.
std::vector<std::uint8_t> PrefArrays::IntArrayBytes(const std::vector<int>& values) {
    std::vector<std::uint8_t> out;
    out.reserve(1 + 4 * values.size());
    out.push_back(1);
    for (int v : values) PutInt32(out, static_cast<std::uint32_t>(v));
    return out;
}

std::vector<std::uint8_t> PrefArrays::BoolArrayBytes(const std::vector<bool>& values) {
    std::vector<std::uint8_t> out;
    out.reserve(5 + (values.size() + 7) / 8);
    out.push_back(2);
    PutInt32(out, static_cast<std::uint32_t>(values.size()));
    // The loop below ORs single bits in, so the bytes must already exist and be zero. Nine values
    // take 5 + 2 = 7 bytes, and value 8 is bit 0 of byte 6.
    out.resize(5 + (values.size() + 7) / 8, 0);
    for (std::size_t k = 0; k < values.size(); ++k)
        if (values[k]) out[5 + k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
    return out;
}

std::vector<int> PrefArrays::ParseIntArray(const std::string& key, const std::string& text) {
    std::vector<std::uint8_t> b;
    if (!Base64::Decode(text, b)) {
        Corrupt(key);
        return {};
    }
    // Signed: an empty decode (-1) is not a multiple of 4.
    long long rest = static_cast<long long>(b.size()) - 1;
    // This must come before b[0] is read, since it is also what turns away an empty buffer.
    if (rest % 4 != 0) {
        Corrupt(key);
        return {};
    }
    if (b[0] != 1) {
        ae::Log::Error(key + " is not a Int32 array");
        Unreadable(key);
        return {};
    }
    // Far longer than any array of the game: only the first kMaxCount are read, in one line.
    std::size_t n = static_cast<std::size_t>(rest / 4);
    if (n > static_cast<std::size_t>(kMaxCount)) {
        ae::Log::Error(key + " holds " + std::to_string(n) + " entries; reading the first " + std::to_string(kMaxCount));
        Unreadable(key);
        n = static_cast<std::size_t>(kMaxCount);
    }
    std::vector<int> out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) out.push_back(static_cast<std::int32_t>(GetUInt32(b, 1 + 4 * k)));
    return out;
}

std::vector<bool> PrefArrays::ParseBoolArray(const std::string& key, const std::string& text) {
    std::vector<std::uint8_t> b;
    // Five bytes are the tag plus the count, so the two header reads below stay in range.
    if (!Base64::Decode(text, b) || b.size() < 5) {
        Corrupt(key);
        return {};
    }
    if (b[0] != 2) {
        ae::Log::Error(key + " is not a boolean array");
        Unreadable(key);
        return {};
    }
    auto n = static_cast<std::int32_t>(GetUInt32(b, 1));
    // A count with its top bit set turns negative in the cast, so both ends are checked before the
    // vector is sized from it.
    if (n < 0 || n > kMaxCount) {
        Corrupt(key);
        return {};
    }
    // Elements without a stored byte read false; bits past the count are ignored.
    std::vector<bool> out(static_cast<std::size_t>(n), false);
    for (std::size_t k = 0; k < out.size(); ++k) {
        std::size_t at = 5 + k / 8;
        if (at >= b.size()) break;
        out[k] = (b[at] >> (k % 8)) & 1;
    }
    return out;
}

std::vector<int> PrefArrays::GetIntArray(const std::string& key) {
    auto& s = ae::Prefs::Get();
    // A missing key stops here and never reaches the parser, so it is neither logged nor marked.
    if (!s.HasKey(key)) return {};
    return ParseIntArray(key, s.GetString(key));
}

std::vector<bool> PrefArrays::GetBoolArray(const std::string& key) {
    auto& s = ae::Prefs::Get();
    if (!s.HasKey(key)) return {};
    return ParseBoolArray(key, s.GetString(key));
}

void PrefArrays::SetIntArray(const std::string& key, const std::vector<int>& values) {
    ae::Prefs::Get().SetString(key, Base64::Encode(IntArrayBytes(values)));
}

void PrefArrays::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
    ae::Prefs::Get().SetString(key, Base64::Encode(BoolArrayBytes(values)));
}
