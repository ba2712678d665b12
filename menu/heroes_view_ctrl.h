#pragma once
// The hero gallery (node "Heroes"): every offered hero in a grid (unlocked first) with the shown
// hero's stats, idle preview and unlock line, where a locked hero is unlocked for coins, gems or
// a video. It remembers the hero shown last for the life of the screen.
#include "data/entity_unlock.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "menu/hero_unlock_request.h"

class HeroElementCtrl;
class HeroesHeaderCtrl;
class HeroesListDetailCtrl;
class HeroesListPreviewCtrl;
class HeroesScroller;
class UnlockStatusCtrl;

class HeroesViewCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<HeroesViewCtrl> Instance;

    int selectedHeroId = 0;
    ae::Ref<HeroesListDetailCtrl> detailCtrl;
    ae::Ref<HeroesListPreviewCtrl> previewCtrl;
    ae::Ref<HeroesScroller> heroesScroller;
    ae::Ref<HeroElementCtrl> selectedElement;
    ae::Ref<HeroesHeaderCtrl> UnlockedHeaderCtrl;
    ae::Ref<UnlockStatusCtrl> unlockStatusCtrl;

    void Awake() override { Instance = this; }
    void OnEnable() override { Init(); }
    void OnDestroy() override;

    void Init();
    void ChangeSelectHero(HeroElementCtrl* elementCtrl);
    void UpdateDetailView();
    int GetSelectHeroId() const { return selectedHeroId; }
    void UnlockHero();
    void UnlockWatchVideo(bool status);
    void BuyHeroSuccess(int heroId);
    void BuyHeroFailed();
    bool waitingForVideo() const { return unlock_.waiting(); }

private:
    // The answer to a video asked for a hero, maybe not the one shown now.
    void VideoAnswered(int heroId, bool status);
    bool firstLoadHeroes_ = true;
    HeroUnlockRequest unlock_;
};
