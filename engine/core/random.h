#pragma once
// The game's one seedable random source (deterministic across runs and platforms).
#include <cstdint>
#include <initializer_list>

namespace ae {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed();
    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform float in the closed range [min, max].
    static float Range(float min, float max);
    // Uniform integer in [min, max); returns min when max equals min.
    static int Range(int min, int max);
    static std::uint64_t NextBits();

    // Forces the next draws of value() (tests of decisions); consumed first, in order.
    static void ForceValues(std::initializer_list<float> values);
    static void ClearForced();
};

}  // namespace ae
