/*
 * Fills one hero card from an unlock record: portrait, name and, while the hero is locked, a line
 * with its price or progress. FindParts binds the card's parts by path, and a part left null is
 * skipped when the card is drawn. LoadData keeps the record, against which the frame is later
 * matched.
 */
#include "menu/hero_element_view.h"

#include "data/db.h"
#include "data/heroes_data.h"
#include "data/heroes_mng.h"
#include "engine/ui/format.h"
#include "engine/ui/ui.h"

namespace {
// The cost or progress line of a locked record.
std::string StatusLine(const EntityUnlock& u) {
    // With progress 2 and price 5, a Video record reads "watch 2/5" and a Spin or LoginGift record
    // "2/5". Types not listed give an empty line, which LoadData hides.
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

std::vector<std::shared_ptr<EntityUnlock>> OfferedHeroes(const Db& db) {
    // auto takes a copy of the list, so appending the locked records leaves the container held by
    // Db unchanged.
    auto list = db.GetUnlockHeroes();
    auto locked = db.GetLockHeroes();
    list.insert(list.end(), locked.begin(), locked.end());
    return list;
}

void HeroElementView::LoadData(std::shared_ptr<EntityUnlock> heroData) {
    // Loading clears the frame, so the chosen card must be marked again after a reload.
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

void HeroElementView::OnSelectedChange(int selectedId) {
    if (selectedFrameObj) selectedFrameObj->SetActive(selectedId == heroId());
}

void HeroElementView::ShowFrame() {
    if (selectedFrameObj) selectedFrameObj->SetActive(true);
}

void HeroElementView::FindParts() {
    heroAvatarImg = ae::ui::Find<HeroPortraitImage>(gameObject(), "Content/Plate/Avatar");
    selectedFrameObj = ae::ui::Find(gameObject(), "Content/Frame");
    nameTxt = ae::ui::Find<ae::UILabel>(gameObject(), "Content/Name");
    statusTxt = ae::ui::Find<ae::UILabel>(gameObject(), "Content/Status");
}
