/*
 * Resolves a hero id to an idle asset and passes it to the graphic, then sets the name and lock.
 * Widgets that are not bound are skipped.
 */
#include "menu/hero_screens/widgets/heroes_list_preview_ctrl.h"

#include "data/heroes_data.h"
#include "engine/core/log.h"

std::string HeroesListPreviewCtrl::IdlePath(int id) {
    return id == -1 ? std::string(kDefaultIdle) : kIdlePath + std::to_string(id);
}

void HeroesListPreviewCtrl::LoadIdle(const std::string& path) {
    auto data = ae::SkeletonData::Load(path);
    // The comparison with the default path prevents a second attempt at the same asset when the
    // default itself is missing.
    if (!data && path != kDefaultIdle) {
        ae::Log::Warn("Hero preview: no idle asset " + path + "; showing the default one");
        data = ae::SkeletonData::Load(kDefaultIdle);
    }
    // Stored before the graphic is checked, so the asset is recorded even without one; it is null
    // if both loads failed.
    skeletonDataAsset = data;
    if (!previewGraphic) return;
    if (data)
        previewGraphic->SetSkeletonData(data);  // rebuilt, also for the same asset again
    else
        previewGraphic->SetSkeletonData(path);  // logged; the graphic shows nothing
}

void HeroesListPreviewCtrl::SetHeroPreview(int id, bool unlocked) {
    LoadIdle(IdlePath(id));
    // Any negative id is named "Random", though only -1 maps directly to the default idle path.
    if (heroNameTxt) heroNameTxt->text = id >= 0 ? HeroesData::GetHeroName(id) : "Random";
    if (iconLockObj) iconLockObj->SetActive(!unlocked);
}

void HeroesListPreviewCtrl::SetDefaultPreview() {
    LoadIdle(kDefaultIdle);
    if (heroNameTxt) heroNameTxt->text = "Stat";
}

void HeroesListPreviewCtrl::ActiveSelectLight() {
    if (selectLight) selectLight->SetActive(true);
}

void HeroesListPreviewCtrl::DeactiveSelectLight() {
    if (selectLight) selectLight->SetActive(false);
}

void HeroesListPreviewCtrl::ShowHeroUnlocked() {
    if (iconLockObj) iconLockObj->SetActive(false);
}
