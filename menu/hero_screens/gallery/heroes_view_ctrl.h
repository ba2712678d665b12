#pragma once
// The hero gallery (node "Heroes"): every offered hero in a grid (unlocked first) with the shown
// hero's stats, idle preview and unlock line, where a locked hero is unlocked for coins, gems or
// a video. It remembers the hero shown last for the life of the screen.
#include "data/entity_unlock.h"
#include "menu/hero_screens/unlock/hero_unlock_screen.h"

class HeroElementCtrl;
class HeroesHeaderCtrl;
class HeroesListDetailCtrl;
class HeroesListPreviewCtrl;
class HeroesScroller;
class UnlockStatusCtrl;

class HeroesViewCtrl : public HeroUnlockScreen {
public:
    inline static ae::Ref<HeroesViewCtrl> Instance;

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
    void UnlockWatchVideo(bool status) override;
    void BuyHeroSuccess(int heroId) override;

protected:
    EntityUnlock* ShownUnlock() const override;
    void ShowOtherUnlocked() override;

private:
    bool firstLoadHeroes_ = true;
};
