#pragma once
// A cell of the single-hero grid: the hero's portrait (the locked look while locked), its name
// and unlock price or progress, and the selection frame, shown exactly while its item is
// selected. A tap reports the cell through `selected`; the row view and the unlock buttons
// fill it. A cell copied from a row template finds its parts by the paths below when it wakes
// (the name and status labels are optional); its own button's click is its tap. Its first child
// holds everything it shows, so that a cell past the end of the list shows nothing.
#include <functional>
#include <memory>

#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "menu/hero_screens/widgets/hero_view_data.h"

class SelectHeroCellView;
using SelectHeroSelectedDelegate = std::function<void(SelectHeroCellView*)>;

class SelectHeroCellView : public ae::Behaviour {
public:
    static constexpr const char* kAvatarPath = "Content/Plate/Avatar";
    static constexpr const char* kFramePath = "Content/Frame";
    static constexpr const char* kNamePath = "Content/Name";
    static constexpr const char* kStatusPath = "Content/Status";

    SelectHeroCellView() = default;
    // A copy shows nothing and listens to nothing until it is filled.
    SelectHeroCellView(const SelectHeroCellView& o);

    ae::Ref<HeroPortraitImage> heroAvatarImg;
    ae::Ref<ae::GameObject> selectedFrameObj;
    ae::Ref<ae::UILabel> nameTxt;    // optional
    ae::Ref<ae::UILabel> statusTxt;  // optional: the price or progress of a locked hero
    std::shared_ptr<EntityUnlock> unlockData;
    SelectHeroSelectedDelegate selected;

    int DataIndex() const { return dataIndex_; }
    const std::shared_ptr<HeroViewData>& data() const { return data_; }

    // Shows an item (or, with none, hides the first child and changes nothing else).
    void SetData(int dataIndex, std::shared_ptr<HeroViewData> heroData, SelectHeroSelectedDelegate selected);
    // Re-reads the hero's record after an unlock and shows it unlocked.
    void UnlockData(int heroId);
    // A tap: the button sound, then the report. Silent: the report alone.
    virtual void OnSelected() = 0;
    virtual void OnSelectedSilent() = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    void Report(bool withSound);

private:
    void ShowRecord(bool unlocked);
    std::shared_ptr<HeroViewData> data_;
    ae::Subscription<bool> listening_;
    int dataIndex_ = -1;
    float nameSize_ = 0;  // the name's size before any fitting
};
