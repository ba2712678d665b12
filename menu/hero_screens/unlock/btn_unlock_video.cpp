/*
 * Runs the watch-a-video way of unlocking a hero. UnlockHero subscribes to the store's result and
 * then asks for the video; the answer reaches Answered, which reads the hero's record afresh and
 * updates the button and the holder's screen. A nonzero token_ means an answer is awaited, and
 * further clicks are ignored until it is cleared.
 */
#include "menu/hero_screens/unlock/btn_unlock_video.h"

#include "data/db.h"
#include "engine/ui/format.h"
#include "menu/hero_screens/unlock/btn_unlock_states_ctrl.h"
#include "menu/shell/gm.h"
#include "menu/shell/loaded_db.h"
#include "services/store_ctrl.h"

std::string BtnUnlockVideo::WatchText(const EntityUnlock& u) {
    return "watch " + std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
}

void BtnUnlockVideo::SetUnlockStatus(const EntityUnlock& u) {
    if (textVideo) textVideo->text = WatchText(u);
}

void BtnUnlockVideo::UnlockHero() {
    StoreCtrl* store = StoreCtrl::Instance();
    if (!store || waiting()) return;
    const int asked = heroId;
    ae::Ref<BtnUnlockVideo> self = this;
    // StoreCtrl outlives the menu: the listener goes with its first answer, also after the
    // button has gone.
    auto token = std::make_shared<ae::EventToken>(0);
    *token = StoreCtrl::unlockResult.Subscribe([self, token, asked](bool status) {
        // Read through the shared pointer, because Subscribe returns the token only after this
        // lambda has been built.
        StoreCtrl::unlockResult.Unsubscribe(*token);
        if (self) {
            self->token_ = 0;
            self->Answered(status, asked);
        }
    });
    // Set before the request, so that an answer arriving during the call below can clear it; set
    // afterwards, it would stay nonzero and block later clicks.
    token_ = *token;
    store->UnlockHeroBuyWatchVideo(asked);
}

void BtnUnlockVideo::Answered(bool status, int asked) {
    if (!status) return;  // refused, capped or not watched: nothing counted
    Db* db = LoadedDb();
    auto record = db ? db->GetUnlockHeroStatus(asked) : nullptr;
    if (!record) return;
    ae::Ref<BtnUnlockStatesCtrl> holder = Holder();
    // If hero 3's video is counted while the button already serves hero 5, the button is left
    // alone, but Changed(3) still reaches the screen.
    const bool shown = heroId == asked && gameObject()->activeSelf();
    if (shown) {
        if (record->status) {
            if (GM::Instance) GM::Instance->ShowReceiveRewardHero(asked);
            UnlockSuccess();
        } else {
            UpdateStatus(*record);
        }
    }
    if (holder) holder->Changed(asked);
}

void BtnUnlockVideo::StopListening() {
    if (token_) StoreCtrl::unlockResult.Unsubscribe(token_);
    token_ = 0;
}

void BtnUnlockVideo::OnDestroy() { StopListening(); }
