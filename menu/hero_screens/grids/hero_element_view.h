#pragma once
// What a grid element of the chooser and of the gallery shows: the hero's portrait (the locked
// look while locked), name and unlock line, and the selection frame.
#include <memory>
#include <vector>

#include "data/entity_unlock.h"
#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class Db;

// The heroes a grid shows, in its order: the offered ones, unlocked first.
std::vector<std::shared_ptr<EntityUnlock>> OfferedHeroes(const Db& db);

class HeroElementView : public ae::Behaviour {
public:
    ae::Ref<HeroPortraitImage> heroAvatarImg;
    ae::Ref<ae::GameObject> selectedFrameObj;
    ae::Ref<ae::UILabel> nameTxt;    // optional
    ae::Ref<ae::UILabel> statusTxt;  // optional
    std::shared_ptr<EntityUnlock> unlockData;  // the very record Db holds

    int heroId() const { return unlockData ? unlockData->id : -1; }

    // Shows a record, frame hidden.
    void LoadData(std::shared_ptr<EntityUnlock> heroData);
    // Frame shown exactly when the id is its hero's.
    void OnSelectedChange(int selectedId);
    void ShowFrame();
    // Takes its parts from a card made by hero_widgets::HeroCard.
    void FindParts();
};
