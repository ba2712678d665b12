#pragma once
// What the hero screens (the gallery, the chooser) share about the shown hero's unlock: paying
// for it, and a video answer that comes back after the screen has moved on to another hero.
#include "data/entity_unlock.h"
#include "engine/core/world.h"
#include "menu/hero_screens/unlock/hero_unlock_request.h"

class HeroUnlockScreen : public ae::Behaviour {
public:
    int selectedHeroId = 0;

    int GetSelectHeroId() const { return selectedHeroId; }
    void UnlockHero();
    // The answer to the video asked for by UnlockHero, for the hero still shown.
    virtual void UnlockWatchVideo(bool status) = 0;
    virtual void BuyHeroSuccess(int heroId) = 0;
    void BuyHeroFailed();
    // Whether a video answer is awaited.
    bool waitingForVideo() const { return unlock_.waiting(); }

protected:
    // The unlock record of the hero shown, or nullptr.
    virtual EntityUnlock* ShownUnlock() const = 0;
    // A hero no longer shown was unlocked by its video: the header and the grid again.
    virtual void ShowOtherUnlocked() = 0;
    void CancelUnlock() { unlock_.Cancel(); }

private:
    // The answer to a video asked for a hero, maybe not the one shown now.
    void VideoAnswered(int heroId, bool status);
    HeroUnlockRequest unlock_;
};
