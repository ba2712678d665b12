#pragma once
// Upgrades a save written by an older version. Sits on Db's scene object.
#include <string>

#include "engine/core/game_object.h"

class DbUpdate : public ae::Behaviour {
public:
    // Logs, starts the upgrade routine and stores the new version at once.
    void UpdateDb(const std::string& dbVersion);
    ae::Routine UpdateDbCoroutine();
};
