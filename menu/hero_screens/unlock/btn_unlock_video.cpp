#include "menu/hero_screens/unlock/btn_unlock_video.h"

#include "engine/ui/format.h"
#include "services/store_ctrl.h"

std::string BtnUnlockVideo::WatchText(const EntityUnlock& u) {
    return "watch " + std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
}

void BtnUnlockVideo::SetUnlockStatus(const EntityUnlock& u) {
    if (textVideo) textVideo->text = WatchText(u);
}

void BtnUnlockVideo::UnlockHero() { StoreCtrl::Instance()->UnlockHeroBuyWatchVideo(heroId); }
