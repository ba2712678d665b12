// The seedable random source: ranges, repeatability and forced draws.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/core/random.h"

using ae::Random;

namespace {

// Checks the random source, whose seed and queue of forced draws are static state shared by the
// tests. The fixture seeds it before a test and clears the queue after it. Range tests draw many
// values and check the bounds, while the others reseed to compare whole sequences.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(1234); }
    void TearDown() override { Random::ClearForced(); }
};

struct IntCase {
    int min, max;
};

class IntRange : public RandomTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntRange, HalfOpen) {
    const auto [lo, hi] = GetParam();
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        // The integer range leaves out the upper bound: (0, 1) can give nothing but 0.
        int v = Random::Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LT(v, hi);
        seen.insert(v);
    }
    // Widened before subtracting, since INT_MAX - INT_MIN does not fit an int.
    long long span = static_cast<long long>(hi) - lo;
    // 4000 draws cover at most 20 values with ease; wider spans get the bounds check alone.
    if (span <= 20) {
        EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value is reached";
        EXPECT_EQ(*seen.begin(), lo);
        EXPECT_EQ(*seen.rbegin(), hi - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, IntRange,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{0, 3}, IntCase{-5, 5},
                                           IntCase{1, 21}, IntCase{INT_MIN, INT_MAX}, IntCase{-1000000, 7}));

TEST_F(RandomTest, IntRangeOfEqualBoundsReturnsMin) {
    // No value lies in an empty half-open range, so min is the agreed result, even at INT_MAX.
    for (int v : {0, 3, -7, INT_MAX, INT_MIN}) EXPECT_EQ(Random::Range(v, v), v);
}

struct FloatCase {
    float min, max;
};

class FloatRange : public RandomTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(FloatRange, ClosedAtBothEnds) {
    const auto [lo, hi] = GetParam();
    for (int i = 0; i < 4000; ++i) {
        float v = Random::Range(lo, hi);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
    // The extreme draws land exactly on the ends.
    Random::ForceValues({0.f, 1.f});
    EXPECT_EQ(Random::Range(lo, hi), lo);
    // Compared exactly: float rounding in lo + (hi - lo) may miss hi, so the range has to make
    // sure of its end.
    EXPECT_EQ(Random::Range(lo, hi), hi);
}

INSTANTIATE_TEST_SUITE_P(Spans, FloatRange,
                         ::testing::Values(FloatCase{0, 1}, FloatCase{-1, 1}, FloatCase{0.1f, 0.7f},
                                           FloatCase{2.5f, 2.5f}, FloatCase{-3.3f, 9.9f}, FloatCase{0.3f, 100.1f},
                                           FloatCase{-53.4794884f, 22.7861176f}));

TEST_F(RandomTest, ValueIsInTheClosedUnitRange) {
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        sum += v;
    }
    // The mean of 20000 even draws strays by about 0.002, so 0.02 leaves ample room.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST_F(RandomTest, SameSeedSameSequence) {
    // Mixes the three kinds of draw, so all of them must repeat from the seed.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::value());
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-2.f, 2.f));
        }
        return out;
    };
    Random::InitState(99);
    auto a = draw();
    Random::InitState(99);
    EXPECT_EQ(draw(), a);
    // Drawing does not change the reported seed.
    EXPECT_EQ(Random::Seed(), 99u);
    Random::InitState(100);
    EXPECT_NE(draw(), a);
}

TEST_F(RandomTest, ForcedValuesComeFirstThenTheSequenceGoesOn) {
    Random::InitState(5);
    float first = Random::value();
    Random::InitState(5);
    Random::ForceValues({0.25f, 0.75f});
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::value(), 0.75f);
    EXPECT_EQ(Random::value(), first) << "forced draws take nothing from the source";

    Random::ForceValues({0.5f});
    // Drops the queued 0.5, which would otherwise come out ahead of the reseeded sequence.
    Random::ClearForced();
    Random::InitState(5);
    EXPECT_EQ(Random::value(), first);
}

}  // namespace
