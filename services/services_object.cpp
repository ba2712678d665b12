/*
 * Assembles the boot scene's services on two objects, a log viewer and "interface", and returns
 * pointers to both and to the hub. The viewer is built first because the hub's initialiser stores
 * a pointer to it. The hub is then added ahead of its companions, an order that must stay.
 */
#include "services/services_object.h"

#include "engine/core/world.h"
#include "engine/device/app_identity.h"
#include "engine/device/log_viewer.h"
#include "services/qb_ads.h"
#include "services/qb_ads_backup.h"
#include "services/qb_fps.h"
#include "services/qb_interface.h"
#include "services/qb_notify.h"
#include "services/qb_remote.h"

ServicesObject CreateServicesObject() {
    ServicesObject s;
    s.reporter = ae::GameObject::Create("Reporter");
    s.reporter->AddComponent<ae::LogViewer>();
    // Inactive from the start, yet kept across scene loads so that the hub's pointer to it stays
    // usable.
    s.reporter->SetActive(false);
    ae::DontDestroyOnLoad(s.reporter);

    s.object = ae::GameObject::Create("interface");
    s.hub = s.object->AddComponentInit<QB_Interface>([&](QB_Interface& h) {
        h.testAds = false;
        h.linkPage = "https://auraduel.example/community";
        h.linkPrivacy = "https://auraduel.example/privacy";
        h.linkMoreAndroid = "https://auraduel.example/games";
        h.reporter = s.reporter;
    });
    // Added switched off; something has to enable it before it runs.
    s.object->AddComponent<QB_FPS>()->SetEnabled(false);
    s.object->AddComponentInit<QB_Ads>([](QB_Ads& a) { a.RewardID = "aura-rewarded"; });
    s.object->AddComponentInit<QB_Ads_Backup>([](QB_Ads_Backup& a) { a.AndroidGameId = "aura-backup"; });
    s.object->AddComponent<QB_Notify>();
    s.object->AddComponentInit<QB_Remote>([](QB_Remote& r) {
        r.Version = ae::AppIdentity::Version();
        r.UpdateNote = "";
        r.MaxRewardAds = 20;
        r.backupAds = false;
    });
    return s;
}
