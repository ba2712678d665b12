/*
 * Draws numbers from one process-wide splitmix64 state, so the same seed and the same calls give
 * the same results. Float draws first use up a queue of forced values; integer draws and raw bits
 * go straight to the generator.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <deque>
#include <initializer_list>

namespace ae {
namespace {
struct RandState {
    std::uint64_t seed = 0x5eed;
    std::uint64_t s = 0;
    std::deque<float> forced;
    RandState() { Reseed(seed); }
    void Reseed(std::uint64_t v) {
        seed = v;
        s = v ^ 0x9E3779B97F4A7C15ull;
    }
    std::uint64_t Next() {  // splitmix64
        // The state moves by a fixed odd step, so it passes through all 2^64 values before
        // repeating.
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};
RandState& R() {
    static RandState r;
    return r;
}
}  // namespace

// Queued forced values are dropped too, so that draws after a reseed depend on the seed alone.
void Random::InitState(std::uint64_t seed) {
    R().Reseed(seed);
    R().forced.clear();
}
std::uint64_t Random::Seed() { return R().seed; }
std::uint64_t Random::NextBits() { return R().Next(); }

float Random::value() {
    auto& r = R();
    if (!r.forced.empty()) {
        // A forced value is returned as given and does not advance the generator.
        float v = r.forced.front();
        r.forced.pop_front();
        return v;
    }
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(r.Next() >> 40) / 16777215.f;
}

float Random::Range(float min, float max) {
    float t = value();
    // Exact at both ends; rounding in between may step just past an end, and the range is closed.
    float v = (1.f - t) * min + t * max;
    // clamp needs its lower bound first, so reversed bounds are swapped.
    return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

int Random::Range(int min, int max) {
    if (max == min) return min;
    auto& r = R();
    if (max > min) {
        // Widened before subtracting, as the distance between two ints may not fit an int.
        // Range(3, 7) has a span of 4, so a remainder of 2 gives 5.
        std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(r.Next() % span));
    }
    // Reversed bounds: a value in (max, min].
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    // Range(7, 3) has remainders 0 to 3 and gives 7 down to 4.
    return static_cast<int>(min - static_cast<std::int64_t>(r.Next() % span));
}

void Random::ForceValues(std::initializer_list<float> values) {
    for (float v : values) R().forced.push_back(v);
}
void Random::ClearForced() { R().forced.clear(); }

}  // namespace ae
