/*
 * Turns bytes into Base64 text and back by passing 24 bits at a time through an integer: three
 * bytes on one side, four characters of six bits on the other. The alphabet is held twice, as a
 * table for Encode and as ranges in Value for Decode, so a change to one must be made in the
 * other.
 */
#include "data/base64.h"

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One leftover byte gives two characters and two signs, two give three characters and one
    // sign: "M" becomes TQ== and "Ma" becomes TWE=.
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool Base64::Decode(const std::string& text, std::vector<std::uint8_t>& out) {
    out.clear();
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!Blank(c)) s += c;
    if (s.size() % 4 != 0) return false;
    std::size_t pad = 0;
    if (!s.empty() && s.back() == '=') pad = (s.size() >= 2 && s[s.size() - 2] == '=') ? 2 : 1;
    out.reserve(s.size() / 4 * 3);
    for (std::size_t i = 0; i < s.size(); i += 4) {
        bool last = i + 4 == s.size();
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            char c = s[i + k];
            int d;
            if (c == '=') {
                // With pad 2, '=' is accepted only at k = 2 and 3 of the last group, so A=== fails
                // at k = 1.
                if (!last || k < 4 - pad) {  // padding only closes the text
                    out.clear();
                    return false;
                }
                d = 0;
            } else {
                d = Value(c);
                if (d < 0) {
                    out.clear();
                    return false;
                }
            }
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Padding counts as zero bits and the bytes it stands for are left out: TQ== gives
        // 0x4D0000, of which only 0x4D is kept.
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (!last || pad < 2) out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        if (!last || pad < 1) out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return true;
}
