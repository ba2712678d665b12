/*
 * Connects a hero screen's unlock button to HeroUnlockRequest and passes the outcome to the
 * screen's own handlers. Coin and gem results are handled at once in UnlockHero; a video result
 * arrives later in VideoAnswered, which checks whether its hero is still the selected one.
 */
#include "menu/hero_screens/unlock/hero_unlock_screen.h"

#include "data/db.h"
#include "menu/shell/gm.h"
#include "menu/shell/loaded_db.h"

void HeroUnlockScreen::UnlockHero() {
    Db* db = LoadedDb();
    EntityUnlock* record = ShownUnlock();
    if (!db || !record) return;
    ae::Ref<HeroUnlockScreen> self = this;
    switch (unlock_.Unlock(*db, *record, [self](int heroId, bool status) {
        if (self) self->VideoAnswered(heroId, status);
    })) {
        case HeroUnlockRequest::Outcome::Paid: BuyHeroSuccess(selectedHeroId); break;
        case HeroUnlockRequest::Outcome::Refused: BuyHeroFailed(); break;
        // A video just asked for needs nothing here, as its answer comes through the lambda.
        default: break;
    }
}

void HeroUnlockScreen::VideoAnswered(int heroId, bool status) {
    if (!status) return;
    if (heroId == selectedHeroId) {
        UnlockWatchVideo(status);
        return;
    }
    // The video counted for the hero it was asked for; another hero chosen since stays shown.
    Db* db = LoadedDb();
    auto record = db ? db->GetUnlockHeroStatus(heroId) : nullptr;
    // At 1 of 3 videos the hero is still locked, so the screen is not refreshed.
    if (record && record->status) ShowOtherUnlocked();
}

void HeroUnlockScreen::BuyHeroFailed() {
    if (GM* gm = GM::Instance.get()) gm->ShowPanelUnlockHeroFailed();
}
