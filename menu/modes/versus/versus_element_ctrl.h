#pragma once
// One cell of the versus grid: its hero's live unlock record, its look (unlocked, locked, trial
// opened, trial not opened) and two marks saying whose pick it is, each with its frame. A cell
// copied from the grid's template (the grid adds this controller to the copy) finds its parts by
// the paths below when it wakes; its own button's click is its tap.
#include <memory>

#include "data/entity_unlock.h"
#include "data/hero_portrait_image.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class VersusHeroScroller;
enum class SelectType;

class VersusElementCtrl : public ae::Behaviour {
public:
    static constexpr const char* kAvatarPath = "Plate/Avatar";
    static constexpr const char* kNamePath = "Name";
    static constexpr const char* kStatusPath = "Status";
    static constexpr const char* kPlayerFramePath = "PlayerFrame";
    static constexpr const char* kComFramePath = "ComFrame";
    static constexpr const char* kTryLabelPath = "TryLabel";

    ae::Ref<VersusHeroScroller> scroller;
    ae::Ref<HeroPortraitImage> heroAvatarImg;
    ae::Ref<ae::GameObject> playerSelectedFrameObj;
    ae::Ref<ae::GameObject> comSelectedFrameObj;
    ae::Ref<ae::GameObject> tryLabelObj;
    ae::Ref<ae::UILabel> nameTxt;
    ae::Ref<ae::UILabel> statusTxt;  // the price or progress of a locked hero
    bool playerSelected = false;
    bool comSelected = false;
    std::shared_ptr<EntityUnlock> unlockData;

    void Awake() override;
    // Hears the grid's selection broadcast (one grid at a time).
    void Listen(ae::Event<int, SelectType>& selectedChange);

    int heroId() const { return unlockData ? unlockData->id : -1; }
    bool unlocked() const { return unlockData && unlockData->status; }
    bool trial() const { return unlockData && !unlockData->status && unlockData->trial; }

    // The tap.
    void OnSelected();
    void LoadData(std::shared_ptr<EntityUnlock> heroData, bool reset);
    // The grid's selection broadcast.
    void OnSelectedChange(int selectedId, SelectType type);

    void ShowUnlockedHero();
    void ShowLockedHero();
    void ShowUnlockedTrialHero();
    void ShowLockedTrialHero();
    void ShowPlayerSelected();
    void ShowComSelected();
    // The look a trial hero not yet opened has: the try label and the trial grey.
    bool showsLockedTrial() const;

private:
    void Look(bool unlockedAvatar, bool grey, bool tryLabel);
    void SetFrames(bool player, bool com);
    ae::Subscription<int, SelectType> listening_;
    float nameSize_ = 0;  // the name's size before any fitting
};
