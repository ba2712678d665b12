#pragma once
// The unlock table: one row per hero id. Its rows are the live unlock state of the run; the
// player's unlock list holds these very objects.
#include <memory>
#include <vector>

#include "data/entity_unlock.h"

class HeroesUnlockData {
public:
    // The rows in id order, built once on first use.
    static std::vector<std::shared_ptr<EntityUnlock>>& defaultUnlock();
    // A new array of each row's current status.
    static std::vector<bool> GetDefaultUnlockStatus();
    static int GetHeroesLength();
    // Puts every row back as shipped (tests that play several runs in one process).
    static void RestoreShippedRows();
};
