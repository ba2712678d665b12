#pragma once
// Why the computer opponent charges Ki.
#include <cstdint>

enum class BuffKiPurpose : std::int32_t { Idle = 0, Transform = 1, Skill1 = 2, Skill2 = 3, Skill3 = 4, Flash = 5 };
