#pragma once
// A cell of the versus multi grid: shows one item (a portrait in the unlocked, locked or trial
// look, and the frame of whose pick it is) and writes the versus picks when tapped, as the versus
// view's own grid does. A copy of the row template finds its parts by the paths below when it
// wakes; its own button's click is its tap; its first child holds what it shows.
#include <functional>
#include <memory>

#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "menu/modes/versus/hero_multi_data.h"

class MultiSelectHeroViewCell;
using HeroMultiSelectedDelegate = std::function<void(MultiSelectHeroViewCell*)>;

class MultiSelectHeroViewCell : public ae::Cloneable<MultiSelectHeroViewCell> {
public:
    static constexpr const char* kAvatarPath = "Content/Plate/Avatar";
    static constexpr const char* kPlayerFramePath = "Content/PlayerFrame";
    static constexpr const char* kComFramePath = "Content/ComFrame";
    static constexpr const char* kTryLabelPath = "Content/TryLabel";
    static constexpr const char* kLockPath = "Content/Lock";

    MultiSelectHeroViewCell() = default;
    // A copy listens to nothing until it is filled.
    MultiSelectHeroViewCell(const MultiSelectHeroViewCell& o);

    ae::Ref<HeroPortraitImage> heroAvatarImg;
    ae::Ref<ae::GameObject> playerSelectedFrameObj;
    ae::Ref<ae::GameObject> comSelectedFrameObj;
    ae::Ref<ae::GameObject> tryLabelObj;
    ae::Ref<ae::GameObject> lockObj;
    int DataIndex = -1;
    HeroMultiSelectedDelegate selected;
    std::shared_ptr<HeroMultiData> cellData;

    void Awake() override;
    void OnDisable() override { listening_.Reset(); }

    void SetData(int index, std::shared_ptr<HeroMultiData> item, HeroMultiSelectedDelegate selected);
    // The look and the marks again for the item shown.
    void ReloadData();
    void UpdateUnlockData(std::shared_ptr<EntityUnlock> unlockData);
    void OnSelected();
    void ShowPlayerSelected();
    void ShowComSelected();
    void HideSelected();

private:
    void ShowLook();
    // The marks of the current picks; with trialFlags, the versus view's trial flags too.
    void Marks(bool looks, bool trialFlags);
    void Look(bool lock, bool tryLabel, bool grey, bool greyTrial);
    void Listen();
    void PlayerPick(bool trial);
    ae::Subscription<SelectedStatus> listening_;
};
