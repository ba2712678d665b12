#pragma once
// The hero gallery (node "Heroes"): every offered hero in a grid (unlocked first) with the shown
// hero's stats, idle preview and unlock line, where a locked hero is unlocked for coins, gems or
// a video. It remembers the hero shown last for the life of the screen, and shows that hero's
// unlock state as it is now each time it opens.
#include "data/entity_unlock.h"
#include "engine/core/world.h"

class BtnUnlockStatesCtrl;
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
    ae::Ref<BtnUnlockStatesCtrl> unlockButtons;  // the unlock buttons of the shown hero

    void Awake() override { Instance = this; }
    void OnEnable() override { Init(); }
    void OnDestroy() override;

    void Init();
    void ChangeSelectHero(HeroElementCtrl* elementCtrl);
    void UpdateDetailView();
    int GetSelectHeroId() const { return selectedHeroId; }
    // The unlock buttons changed a hero's record (bought, or a video counted).
    void OnUnlockChanged(int heroId);
    // The shown hero unlocked: header, line, preview and grid (the unlock button has shown the
    // received hero).
    void BuyHeroSuccess(int heroId);

private:
    // The shown hero's preview, line and buttons from its record as it is now.
    void ShowUnlockState();
    bool firstLoadHeroes_ = true;
};
