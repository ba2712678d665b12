// The star grade of a won fight at its boundaries.
#include <gtest/gtest.h>

#include "battle/scene/gp_v3.h"

namespace {

struct GradeCase {
    int secondsLeft;
    float hp, maxHp;
    int stars;
};

TEST(EndGrade, StarsAtTheBoundaries) {
    const GradeCase cases[] = {
        {121, 70, 100, 3},     // more than 120 s left, 70 % HP
        {121, 69, 100, 2},     // exactly 0.69 in single precision is not above it
        {121, 6900, 10000, 2},
        {121, 6901, 10000, 3},
        {300, 100, 100, 3},
        {300, 1, 100, 2},
        {120, 100, 100, 1},    // 120 s or less: one star whatever the HP
        {120, 1, 100, 1},
        {0, 100, 100, 1},
        {121, 140, 100, 3},    // HP above full (not clamped)
        {121, -5, 100, 2},     // HP below zero
    };
    for (const GradeCase& c : cases)
        EXPECT_EQ(GPV3::StarGrade(c.secondsLeft, c.hp, c.maxHp), c.stars)
            << c.secondsLeft << " s left, " << c.hp << " of " << c.maxHp;
}

}  // namespace
