/*
 * Shows one hero item at a time in a reusable grid cell. Awake finds the cell's own parts and
 * hooks up its button, then SetData fills it and follows the item's selection, and a tap goes back
 * through the delegate SetData received. UnlockData changes the look in place once a hero is
 * unlocked.
 */
#include "menu/hero_screens/grids/select_hero_cell_view.h"

#include <algorithm>

#include "data/db.h"
#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "engine/ui/ui.h"
#include "menu/hero_screens/unlock/unlock_status_line.h"
#include "menu/shell/gm_sound_ctrl.h"

namespace ui = ae::ui;

// Members left out here start at their defaults, so a copy shares no item, delegate or
// subscription. The copied references still point at the template's parts until Awake replaces
// them.
SelectHeroCellView::SelectHeroCellView(const SelectHeroCellView& o)
    : Behaviour(o), heroAvatarImg(o.heroAvatarImg), selectedFrameObj(o.selectedFrameObj), nameTxt(o.nameTxt),
      statusTxt(o.statusTxt) {}

void SelectHeroCellView::Awake() {
    // A copy of a template holds the template's parts: take its own.
    if (auto* a = ui::Find<HeroPortraitImage>(gameObject(), kAvatarPath)) heroAvatarImg = a;
    if (auto* f = ui::Find(gameObject(), kFramePath)) selectedFrameObj = f;
    if (auto* n = ui::Find<ae::UILabel>(gameObject(), kNamePath)) nameTxt = n;
    if (auto* s = ui::Find<ae::UILabel>(gameObject(), kStatusPath)) statusTxt = s;
    if (auto* b = GetComponent<ae::UIButton>()) {
        ae::Ref<SelectHeroCellView> self = this;
        b->onClick.Subscribe([self] {
            if (self) self->OnSelected();
        });
    }
}

// The item is shared and may outlive the cell, so the cell stops listening here.
void SelectHeroCellView::OnDestroy() { listening_.Reset(); }

void SelectHeroCellView::ShowRecord(bool unlocked) {
    int id = unlockData ? unlockData->id : -1;
    HeroesMng* mng = HeroesMng::Instance();
    if (heroAvatarImg && mng) heroAvatarImg->portrait = unlocked ? mng->GetHeroAvatar(id) : mng->GetLockHeroAvatar(id);
    if (nameTxt) {
        // A long name gets a smaller size to stay inside the cell.
        nameTxt->text = id >= 0 ? HeroesData::GetHeroName(id) : "";
        // Taken once, before any fitting; otherwise a cell reused after a long name would keep the
        // smaller size for the next hero.
        if (nameSize_ <= 0) nameSize_ = nameTxt->fontSize;
        float width = nameTxt->GetComponent<ae::UIRect>() ? nameTxt->GetComponent<ae::UIRect>()->LayoutSize().x : 0;
        // Reckons a character as 0.54 of the font size wide: 10 characters in a width of 108 fit
        // at size 20.
        float fits = nameTxt->text.empty() ? nameSize_ : width / (0.54f * static_cast<float>(nameTxt->text.size()));
        // The size never grows past the original nor drops below 9, so 30 characters in that width
        // would need 6.7 but get 9 and may run over.
        nameTxt->fontSize = std::max(9.f, std::min(nameSize_, fits));
    }
    if (statusTxt) {
        ShowStatusLine(statusTxt.get(), unlocked ? nullptr : unlockData.get());
    }
}

void SelectHeroCellView::SetData(int dataIndex, std::shared_ptr<HeroViewData> item, SelectHeroSelectedDelegate sel) {
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(item != nullptr);
    if (!item) return;
    selected = std::move(sel);
    unlockData = item->unlockData;
    ShowRecord(unlockData && unlockData->status);
    // Listens to the item it shows now, and only to it.
    data_ = std::move(item);
    dataIndex_ = dataIndex;
    // The callback holds a reference it can test, not a bare this, so a call after the cell is
    // gone does nothing.
    ae::Ref<SelectHeroCellView> self = this;
    listening_ = ae::Subscription<bool>(data_->selectedChanged, [self](bool value) {
        if (self && self->selectedFrameObj) self->selectedFrameObj->SetActive(value);
    });
    // The event tells only of later changes, so the item's present state is applied here once.
    if (selectedFrameObj) selectedFrameObj->SetActive(data_->selected());
}

// Shows the unlocked look without checking the record's status, so it is to be called only after
// the unlock. The name stays as SetData left it.
void SelectHeroCellView::UnlockData(int heroId) {
    unlockData = Db::Instance()->GetUnlockHeroStatus(heroId);
    if (!unlockData) return;  // logged by Db
    int shown = unlockData->id;
    HeroesMng* mng = HeroesMng::Instance();
    if (heroAvatarImg && mng) heroAvatarImg->portrait = mng->GetHeroAvatar(shown);
    if (statusTxt) {
        statusTxt->text.clear();
        statusTxt->gameObject()->SetActive(false);
    }
}

void SelectHeroCellView::Report(bool withSound) {
    if (withSound && GMSoundCtrl::Instance) GMSoundCtrl::Instance->PlayBtnSound();
    // The delegate is empty until the first SetData with an item, so a cell never filled reports
    // nothing.
    if (selected) selected(this);
}
