#pragma once
// The animated preview beside every hero grid: the hero's idle animation (the asset
// "HeroIdles/Idle_<id>", or "HeroIdles/Idle_Default" for the random choice), its name, a lock
// icon and a highlight.
#include <memory>
#include <string>

#include "engine/anim/skeleton_data.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class HeroesListPreviewCtrl : public ae::Behaviour {
public:
    static constexpr const char* kIdlePath = "HeroIdles/Idle_";
    static constexpr const char* kDefaultIdle = "HeroIdles/Idle_Default";

    bool active = false;  // set by the versus screen once it lights selectLight
    ae::Ref<ae::UILabel> heroNameTxt;
    ae::Ref<ae::GameObject> iconLockObj;  // optional
    ae::Ref<ae::SkeletonGraphic> previewGraphic;
    std::shared_ptr<const ae::SkeletonData> skeletonDataAsset;  // the idle asset loaded last
    ae::Ref<ae::GameObject> selectLight;  // optional

    // The asset path of a hero's idle preview (-1: the random choice).
    static std::string IdlePath(int id);

    // Loads and shows the idle animation, the name ("Random" for -1) and the lock icon (shown
    // exactly when locked). A missing asset shows the default idle (logged).
    void SetHeroPreview(int id, bool unlocked);
    // The default idle under the name "Stat"; the lock icon is left as it is.
    void SetDefaultPreview();
    void ActiveSelectLight();
    void DeactiveSelectLight();
    void ShowHeroUnlocked();

private:
    void LoadIdle(const std::string& path);
};
