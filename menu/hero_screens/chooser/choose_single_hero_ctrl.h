#pragma once
// The single-hero chooser (node "ChooseSingleHero"): the one hero of a Story, Tournament or
// Training battle. Each time it opens it preselects the mode's hero, lists every offered hero
// (unlocked first), shows the chosen one's stats, idle preview and unlock line, unlocks a locked
// hero for coins, gems or a video, and shows the current mode's fight button.
#include "data/entity_unlock.h"
#include "engine/ui/ui_button.h"
#include "menu/hero_screens/unlock/hero_unlock_screen.h"

class HeroesHeaderCtrl;
class HeroesListDetailCtrl;
class HeroesListPreviewCtrl;
class SelectHeroElementCtrl;
class SelectHeroesScroller;
class UnlockStatusBtnCtrl;

class ChooseSingleHeroCtrl : public HeroUnlockScreen {
public:
    inline static ae::Ref<ChooseSingleHeroCtrl> Instance;

    ae::Ref<HeroesListDetailCtrl> detailCtrl;
    ae::Ref<HeroesListPreviewCtrl> previewCtrl;
    ae::Ref<SelectHeroesScroller> heroScroller;
    ae::Ref<SelectHeroElementCtrl> selectedElement;
    ae::Ref<HeroesHeaderCtrl> updatedHeaderCtrl;
    ae::Ref<UnlockStatusBtnCtrl> unlockStatusCtrl;
    ae::Ref<ae::UIButton> btnFight;          // tournament
    ae::Ref<ae::UIButton> btnFightStory;
    ae::Ref<ae::UIButton> btnFightTraining;
    ae::Ref<ae::GameObject> btnInactive;     // in place of the fight buttons while locked

    void Awake() override { Instance = this; }
    void OnEnable() override;
    void OnDestroy() override;

    void ChangeSelectHero(SelectHeroElementCtrl* elementCtrl);
    void PlayStoryMode();
    void ActiveBtnFight();
    void DeactiveBtnFight();
    void Fight();
    void UnlockWatchVideo(bool status) override;
    void BuyHeroSuccess(int heroId) override;

protected:
    EntityUnlock* ShownUnlock() const override;
    void ShowOtherUnlocked() override;

private:
    // The fight button of the mode, and what the mode stores of an unlocked selection.
    void ShowModeButton(int heroId);
    void ShowUnlockStatus(const EntityUnlock& record);
};
