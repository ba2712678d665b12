#include "data/db_update.h"

#include "data/db.h"
#include "engine/core/log.h"
#include "engine/store/pref_store.h"

void DbUpdate::UpdateDb(const std::string& dbVersion) {
    ae::Log::Info("Update Db");
    StartCoroutine(UpdateDbCoroutine());
    ae::Prefs::Get().SetString("dbVersion", dbVersion);
}

// Hero 32 is the upgrade's gift; arrays of another length are completed by the load.
ae::Routine DbUpdate::UpdateDbCoroutine() {
    co_await ae::Wait(2.0f);
    Db::Instance()->UnlockHero(32);
}
