/*
 * Gives both hero grids their order and fills an element from a hero's record. LoadData can be
 * called again on the same element, which is how a refill shows a new order without making new
 * cards.
 */
#include "menu/hero_screens/grids/hero_element_view.h"

#include "data/db.h"
#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "engine/ui/ui.h"
#include "menu/hero_screens/unlock/unlock_status_line.h"

// With 3 unlocked and 2 locked heroes, indices 0 to 2 are unlocked and 3 to 4 locked; callers rely
// on this to tell them apart by position.
std::vector<std::shared_ptr<EntityUnlock>> OfferedHeroes(const Db& db) {
    auto list = db.GetUnlockHeroes();
    auto locked = db.GetLockHeroes();
    list.insert(list.end(), locked.begin(), locked.end());
    return list;
}

void HeroElementView::LoadData(std::shared_ptr<EntityUnlock> heroData) {
    // The element may be reused for another hero, so the old selection must not carry over; the
    // caller frames the right element afterwards.
    if (selectedFrameObj) selectedFrameObj->SetActive(false);
    unlockData = std::move(heroData);
    int id = heroId();
    bool unlocked = unlockData && unlockData->status;
    if (HeroesMng* mng = HeroesMng::Instance(); mng && heroAvatarImg)
        heroAvatarImg->portrait = unlocked ? mng->GetHeroAvatar(id) : mng->GetLockHeroAvatar(id);
    // Without a record the id is -1, and the name is left blank.
    if (nameTxt) nameTxt->text = id >= 0 ? HeroesData::GetHeroName(id) : "";
    ShowStatusLine(statusTxt.get(), unlocked ? nullptr : unlockData.get());
}

void HeroElementView::OnSelectedChange(int selectedId) {
    if (selectedFrameObj) selectedFrameObj->SetActive(selectedId == heroId());
}

void HeroElementView::ShowFrame() {
    if (selectedFrameObj) selectedFrameObj->SetActive(true);
}

// The paths must match the names in the card's tree, so renaming a node there means changing it
// here.
void HeroElementView::FindParts() {
    heroAvatarImg = ae::ui::Find<HeroPortraitImage>(gameObject(), "Content/Plate/Avatar");
    selectedFrameObj = ae::ui::Find(gameObject(), "Content/Frame");
    nameTxt = ae::ui::Find<ae::UILabel>(gameObject(), "Content/Name");
    statusTxt = ae::ui::Find<ae::UILabel>(gameObject(), "Content/Status");
}
