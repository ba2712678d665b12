// The stored form of integer and boolean arrays.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/base64.h"
#include "data/pref_arrays.h"
#include "engine/core/random.h"
#include "engine/store/pref_store.h"
#include "log_capture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class PrefArraysTest : public ::testing::Test {
protected:
    // Each test gets its own memory store, so keys written by one are not seen by the next.
    void SetUp() override { ae::Prefs::Set(ae::PrefStore::OpenMemory()); }
    void TearDown() override { ae::Prefs::Set(nullptr); }
};

TEST(Base64Test, RoundTripsAndRejectsWhatIsNotBase64) {
    struct Case { Bytes bytes; const char* text; };
    // Two bytes make three characters and one pad: 0x02 0x03 splits into the six-bit groups 0, 32
    // and 12, which are A, g and M. The last two cases reach the characters / and +, the end of
    // the standard alphabet.
    for (const Case& c : {Case{{}, ""}, Case{{0x01}, "AQ=="}, Case{{0x02, 0x03}, "AgM="},
                          Case{{0xFF, 0xFE, 0xFD}, "//79"}, Case{{0xFB, 0xEF}, "++8="}}) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        Bytes back;
        EXPECT_TRUE(Base64::Decode(c.text, back));
        EXPECT_EQ(back, c.bytes);
    }
    Bytes out;
    EXPECT_TRUE(Base64::Decode("AQ\r\n==", out));  // blanks are skipped
    EXPECT_EQ(out, Bytes{0x01});
    // Covers lengths that are not a multiple of four, too much padding, data after the padding and
    // foreign characters, among them the - and _ of the URL alphabet. The first text finds the
    // byte 0x01 still in out, so the empty check proves that a failed decode clears its output.
    for (const char* bad : {"A", "AQ=", "A===", "AQ==AQ==", "AQ=A", "A!==", "-_8="}) {
        EXPECT_FALSE(Base64::Decode(bad, out)) << bad;
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(PrefArraysTest, EncodingExamples) {
    auto text = [](const Bytes& b) { return Base64::Encode(b); };
    EXPECT_EQ(text(PrefArrays::IntArrayBytes({})), "AQ==");
    // An integer array is the mark 1 followed by four bytes per element, lowest byte first. No
    // count is stored: it follows from the length, so the empty array is the mark alone.
    EXPECT_EQ(PrefArrays::IntArrayBytes({1, 3}), (Bytes{1, 1, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(text(PrefArrays::IntArrayBytes({1, 3})), "AQEAAAADAAAA");
    EXPECT_EQ(PrefArrays::IntArrayBytes({-1, 0x01020304}), (Bytes{1, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    EXPECT_EQ(text(PrefArrays::BoolArrayBytes({})), "AgAAAAA=");
    // A boolean array is the mark 2, a four-byte count with the lowest byte first, then eight
    // flags per byte from the lowest bit up. Here flags 0 and 2 are set, giving 1 + 4 = 5.
    EXPECT_EQ(PrefArrays::BoolArrayBytes({true, false, true}), (Bytes{2, 3, 0, 0, 0, 5}));
    EXPECT_EQ(text(PrefArrays::BoolArrayBytes({true, false, true})), "AgMAAAAF");
    // Nine flags need a second data byte, and index 8 is the lowest bit of it.
    std::vector<bool> nine(9, false);
    nine[8] = true;
    EXPECT_EQ(PrefArrays::BoolArrayBytes(nine), (Bytes{2, 9, 0, 0, 0, 0, 1}));  // unused bits stay 0
}

TEST_F(PrefArraysTest, StoredArraysReadBack) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not give an int.
    std::vector<int> ints{0, -5, 2147483647, -2147483647 - 1, 42};
    PrefArrays::SetIntArray("ints", ints);
    EXPECT_EQ(ae::Prefs::Get().GetString("ints"), Base64::Encode(PrefArrays::IntArrayBytes(ints)));
    EXPECT_EQ(PrefArrays::GetIntArray("ints"), ints);
    // 81 flags fill ten bytes and leave one over, so index 80 tests the partly used eleventh byte.
    std::vector<bool> bools(81, false);
    for (int i : {0, 1, 8, 9, 16, 20, 21, 31, 35, 80}) bools[i] = true;
    PrefArrays::SetBoolArray("bools", bools);
    EXPECT_EQ(PrefArrays::GetBoolArray("bools"), bools);
    PrefArrays::SetBoolArray("none", {});
    EXPECT_TRUE(PrefArrays::GetBoolArray("none").empty());
}

TEST_F(PrefArraysTest, MissingKeyIsEmptyAndSilent) {
    LogCapture log;
    EXPECT_TRUE(PrefArrays::GetIntArray("absent").empty());
    EXPECT_TRUE(PrefArrays::GetBoolArray("absent").empty());
    EXPECT_TRUE(log.Errors().empty());
}

struct CorruptCase {
    const char* name;
    bool boolArray;
    Bytes bytes;
    const char* error;  // empty: a valid array
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class CorruptArrayTest : public PrefArraysTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptArrayTest, LogsTheKeyAndReadsEmpty) {
    const CorruptCase& c = GetParam();
    ae::Prefs::Get().SetString("storyLevels", Base64::Encode(c.bytes));
    LogCapture log;
    std::size_t n = c.boolArray ? PrefArrays::GetBoolArray("storyLevels").size()
                                : PrefArrays::GetIntArray("storyLevels").size();
    EXPECT_EQ(n, 0u);
    // Comparing the whole list demands exactly one error line, not just that the expected one is
    // among them.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
}

std::vector<CorruptCase> CorruptCases() {
    // 360 flags take 1 + 4 + 45 = 50 bytes. Read as integers, the 49 bytes after the mark are not
    // a multiple of four, so the length is reported. The empty boolean array has four bytes there,
    // passes the length check and is reported for its mark instead.
    Bytes bool360 = PrefArrays::BoolArrayBytes(std::vector<bool>(360, true));
    return {
        {"EmptyBoolArrayAsInts", false, {2, 0, 0, 0, 0}, "storyLevels is not a Int32 array"},
        {"BoolArrayOf360AsInts", false, bool360, "Corrupt preference file for storyLevels"},
        {"NoBytesAsInts", false, {}, "Corrupt preference file for storyLevels"},
        {"TwoBytesAsInts", false, {1, 0}, "Corrupt preference file for storyLevels"},
        {"IntMarkOnBools", true, {1, 1, 0, 0, 0, 1}, "storyLevels is not a boolean array"},
        {"FourBytesAsBools", true, {2, 1, 0, 0}, "Corrupt preference file for storyLevels"},
        {"NoBytesAsBools", true, {}, "Corrupt preference file for storyLevels"},
        {"NegativeBoolCount", true, {2, 0xFF, 0xFF, 0xFF, 0xFF, 1}, "Corrupt preference file for storyLevels"},
        {"HugeBoolCount", true, {2, 0, 0, 0, 0x40, 1}, "Corrupt preference file for storyLevels"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptArrayTest, ::testing::ValuesIn(CorruptCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefArraysTest, TextThatIsNotBase64IsCorrupt) {
    ae::Prefs::Get().SetString("a", "not base64!");
    ae::Prefs::Get().SetInt("b", 7);  // a number where text is expected
    LogCapture log;
    EXPECT_TRUE(PrefArrays::GetIntArray("a").empty());
    EXPECT_TRUE(PrefArrays::GetBoolArray("b").empty());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Corrupt preference file for a", "Corrupt preference file for b"}));
}

TEST_F(PrefArraysTest, ShortBoolDataReadsFalseAndExtraBitsAreIgnored) {
    // Count 10 with one data byte: ten elements, the last two false.
    auto ten = PrefArrays::ParseBoolArray("k", Base64::Encode({2, 10, 0, 0, 0, 0xFF}));
    EXPECT_EQ(ten, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
    // Count 3, bits beyond it set.
    auto three = PrefArrays::ParseBoolArray("k", Base64::Encode({2, 3, 0, 0, 0, 0xFE, 0xFF}));
    EXPECT_EQ(three, (std::vector<bool>{false, true, true}));
}

// Reference reading of a byte string, written from the layout rather than from the reader.
std::vector<int> ExpectedInts(const Bytes& b, bool& valid) {
    // One mark byte plus a multiple of four: 9 bytes hold two integers, 8 bytes are corrupt.
    valid = !b.empty() && (b.size() - 1) % 4 == 0 && b[0] == 1;
    std::vector<int> v;
    if (valid)
        for (std::size_t i = 1; i < b.size(); i += 4)
            v.push_back(static_cast<std::int32_t>(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | std::uint32_t(b[i + 3]) << 24));
    return v;
}

TEST_F(PrefArraysTest, RandomBytesNeverCrashAndCorruptOnesLogAndReadEmpty) {
    // A fixed seed repeats the same bytes on each run, so a failing round can be reproduced.
    ae::Random::InitState(20240607);
    int corrupt = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b(static_cast<std::size_t>(ae::Random::Range(0, 40)));
        for (auto& x : b) x = static_cast<std::uint8_t>(ae::Random::Range(0, 256));
        // A random first byte equals a given mark only once in 256 tries, so without these two
        // lines few rounds would get past the mark.
        if (!b.empty() && round % 3 == 0) b[0] = 1;  // often the integer mark
        if (!b.empty() && round % 3 == 1) b[0] = 2;  // often the boolean mark
        std::string text = Base64::Encode(b);
        LogCapture log;
        bool valid = false;
        auto expected = ExpectedInts(b, valid);
        auto ints = PrefArrays::ParseIntArray("k", text);
        if (valid) {
            EXPECT_EQ(ints, expected);
        } else {
            ++corrupt;
            EXPECT_TRUE(ints.empty());
            EXPECT_EQ(log.Errors().size(), 1u);
        }
        // The boolean reader's errors are counted on their own, without the one the integer reader
        // may have logged.
        log.Clear();
        auto bools = PrefArrays::ParseBoolArray("k", text);
        // Needs the mark, the whole count and a count from 0 to kMaxCount. The number of data
        // bytes is left out, because flags without a byte read as false.
        bool boolValid = b.size() >= 5 && b[0] == 2 &&
                         static_cast<std::int32_t>(b[1] | b[2] << 8 | b[3] << 16 | std::uint32_t(b[4]) << 24) >= 0 &&
                         static_cast<std::int32_t>(b[1] | b[2] << 8 | b[3] << 16 | std::uint32_t(b[4]) << 24) <=
                             PrefArrays::kMaxCount;
        if (!boolValid) {
            EXPECT_TRUE(bools.empty());
            EXPECT_EQ(log.Errors().size(), 1u);
        } else {
            EXPECT_TRUE(log.Errors().empty());
        }
    }
    EXPECT_GT(corrupt, 1000);
}

TEST_F(PrefArraysTest, RandomTextNeverCrashesAndLogs) {
    ae::Random::InitState(99);
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=!-_*. ";
    for (int round = 0; round < 2000; ++round) {
        std::string text(static_cast<std::size_t>(ae::Random::Range(1, 30)), 'A');
        for (auto& c : text) c = chars[static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(chars.size())))];
        // The picks above can happen to form valid Base64. Overwriting one place with a character
        // outside the alphabet rules that out for each round.
        text[static_cast<std::size_t>(ae::Random::Range(0, static_cast<int>(text.size())))] = '!';  // never Base64
        LogCapture log;
        EXPECT_TRUE(PrefArrays::ParseIntArray("k", text).empty());
        EXPECT_TRUE(PrefArrays::ParseBoolArray("k", text).empty());
        // One line from each of the two readers, in the order they were called.
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Corrupt preference file for k", "Corrupt preference file for k"}));
    }
}

}  // namespace
