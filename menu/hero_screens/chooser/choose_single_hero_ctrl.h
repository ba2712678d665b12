#pragma once
// The single-hero chooser (node "ChooseSingleHero"): the one hero of a Story, Tournament or
// Training battle. Each time it opens it preselects the mode's hero, lists every offered hero
// (unlocked first), shows the chosen one's stats, idle preview and unlock line, unlocks a locked
// hero for coins, gems or a video, and shows the current mode's fight button.
#include "data/entity_unlock.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"

class BtnUnlockStatesCtrl;
class HeroesHeaderCtrl;
class HeroesListDetailCtrl;
class HeroesListPreviewCtrl;
class SelectHeroElementCtrl;
class SelectHeroesScroller;
class UnlockStatusBtnCtrl;

class ChooseSingleHeroCtrl : public ae::Behaviour {
public:
    inline static ae::Ref<ChooseSingleHeroCtrl> Instance;

    int selectedHeroId = 0;
    ae::Ref<HeroesListDetailCtrl> detailCtrl;
    ae::Ref<HeroesListPreviewCtrl> previewCtrl;
    ae::Ref<SelectHeroesScroller> heroScroller;
    ae::Ref<SelectHeroElementCtrl> selectedElement;
    ae::Ref<HeroesHeaderCtrl> updatedHeaderCtrl;
    ae::Ref<UnlockStatusBtnCtrl> unlockStatusCtrl;
    ae::Ref<BtnUnlockStatesCtrl> unlockButtons;  // the unlock buttons of the chosen hero
    ae::Ref<ae::UIButton> btnFight;          // tournament
    ae::Ref<ae::UIButton> btnFightStory;
    ae::Ref<ae::UIButton> btnFightTraining;
    ae::Ref<ae::GameObject> btnInactive;     // in place of the fight buttons while locked

    void Awake() override { Instance = this; }
    void OnEnable() override;
    void OnDestroy() override;

    void ChangeSelectHero(SelectHeroElementCtrl* elementCtrl);
    int GetSelectHeroId() const { return selectedHeroId; }
    void PlayStoryMode();
    void ActiveBtnFight();
    void DeactiveBtnFight();
    void Fight();
    // The unlock buttons changed a hero's record (bought, or a video counted): the chosen hero's
    // new state, or the header and grid for a hero chosen before.
    void OnUnlockChanged(int heroId);
    // The chosen hero unlocked: its line, the header, the grid, the fight button of the mode
    // (the unlock button has shown the received hero).
    void BuyHeroSuccess(int heroId);

private:
    // The fight button of the mode, and what the mode stores of an unlocked selection.
    void ShowModeButton(int heroId);
    void ShowUnlockStatus(const EntityUnlock& record);
};
