#include "menu/select_hero_element_ctrl.h"

#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "engine/ui/format.h"
#include "menu/choose_single_hero_ctrl.h"
#include "menu/gm_sound_ctrl.h"
#include "menu/select_heroes_scroller.h"

namespace {
// The cost or progress line of a locked record.
std::string StatusLine(const EntityUnlock& u) {
    switch (u.type) {
        case UnlockType::Coin:
        case UnlockType::Gem: return ae::fmt::Grouped(static_cast<std::int64_t>(u.price));
        case UnlockType::Video: return "watch " + std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
        case UnlockType::Spin:
        case UnlockType::LoginGift: return std::to_string(u.progress) + "/" + ae::fmt::Plain(u.price);
        default: return "";
    }
}
}  // namespace

void SelectHeroElementCtrl::LoadData(std::shared_ptr<EntityUnlock> heroData) {
    if (selectedFrameObj) selectedFrameObj->SetActive(false);
    unlockData = std::move(heroData);
    int id = heroId();
    bool unlocked = unlockData && unlockData->status;
    if (HeroesMng* mng = HeroesMng::Instance(); mng && heroAvatarImg)
        heroAvatarImg->portrait = unlocked ? mng->GetHeroAvatar(id) : mng->GetLockHeroAvatar(id);
    if (nameTxt) nameTxt->text = id >= 0 ? HeroesData::GetHeroName(id) : "";
    if (statusTxt) {
        statusTxt->text = unlocked || !unlockData ? "" : StatusLine(*unlockData);
        statusTxt->gameObject()->SetActive(!statusTxt->text.empty());
    }
}

void SelectHeroElementCtrl::OnSelected() {
    int id = heroId();
    if (scroller) {
        scroller->SelectedChange.Raise(id);
        scroller->selectedId = id;
    }
    if (ChooseSingleHeroCtrl* screen = ChooseSingleHeroCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (GMSoundCtrl::Instance) GMSoundCtrl::Instance->PlayBtnSound();
}

void SelectHeroElementCtrl::OnSelectedSilent() {
    if (ChooseSingleHeroCtrl* screen = ChooseSingleHeroCtrl::Instance.get()) screen->ChangeSelectHero(this);
    if (scroller) scroller->selectedId = heroId();
    ShowSelected();
}

void SelectHeroElementCtrl::OnSelectedChange(int selectedId) {
    if (selectedFrameObj) selectedFrameObj->SetActive(selectedId == heroId());
}

void SelectHeroElementCtrl::ShowSelected() {
    if (selectedFrameObj) selectedFrameObj->SetActive(true);
}
