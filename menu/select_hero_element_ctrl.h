#pragma once
// One element of the single-hero chooser's grid: the hero's portrait (the locked look while
// locked), name and unlock line, and the selection frame, shown exactly while its hero is the
// grid's selection. A tap selects it with the button sound.
#include <memory>

#include "data/entity_unlock.h"
#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class SelectHeroesScroller;

class SelectHeroElementCtrl : public ae::Behaviour {
public:
    ae::Ref<SelectHeroesScroller> scroller;
    ae::Ref<HeroPortraitImage> heroAvatarImg;
    ae::Ref<ae::GameObject> selectedFrameObj;
    ae::Ref<ae::UILabel> nameTxt;    // optional
    ae::Ref<ae::UILabel> statusTxt;  // optional
    std::shared_ptr<EntityUnlock> unlockData;  // the very record Db holds

    int heroId() const { return unlockData ? unlockData->id : -1; }

    void LoadData(std::shared_ptr<EntityUnlock> heroData);
    void OnSelected();
    void OnSelectedSilent();
    void OnSelectedChange(int selectedId);
    void ShowSelected();
};
