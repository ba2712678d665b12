#pragma once
// The game state once it has loaded its save, or nullptr: the menu views do nothing before.
#include "data/db.h"

inline Db* LoadedDb() {
    Db* db = ae::FindObjectOfType<Db>(true);
    return db && db->loadDbSuccess() ? db : nullptr;
}
