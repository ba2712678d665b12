#pragma once
// Small enumerations shared by the fighters, their skills and the battle scene.
#include <cstdint>

// Phase of a fighter's charged skill.
enum class Skill2State : std::int32_t { NONE = 0, BUFF = 1, LAUNCH = 2 };

// Kind of a hero's charged skill.
enum class Skill2Type : std::int32_t { ATTACK = 0, ENERGY = 1, BEAM = 2 };

// How a body turns each frame.
enum class RotationType : std::int32_t { LOCK = 0, AUTO = 1, MANUAL = 2, AUTO_SKILL = 3 };

// Who drives a controller.
enum class InputType : std::int32_t { PLAYER = 0, COM = 1 };

// Kind of a hit; only Attack changes how a blocked hit sounds and shakes.
enum class AttackType : std::int32_t { Normal = 0, Attack = 1, Skill = 2, SkillAttack = 3 };

// Ki costs are enforced only in Normal.
enum class GameplayMode : std::int32_t { Demo = 0, Dev = 1, Normal = 2 };
