/*
 * Sends the player's present coin balance through the scene's hub. With no hub it returns
 * silently; with no player it warns.
 */
#include "data/event_ctrl.h"

#include "data/db.h"
#include "data/event_collect_ctrl.h"
#include "engine/core/log.h"

void EventCtrl::SendAddCoinEvent() {
    auto* hub = ae::FindObjectOfType<EventCollectCtrl>();
    if (!hub) return;
    EntityPlayer* p = Db::Instance()->player();
    if (!p) {
        ae::Log::Warn("EventCtrl.SendAddCoinEvent: the save is not loaded");
        return;
    }
    hub->CreateCoinChangeEvent(p->coins);
}
