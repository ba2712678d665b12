#pragma once
// The versus view's trial panel: the tapped trial hero's portrait, filled each time it opens, and
// the video button that opens the day's trial heroes.
#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"

class PanelTrialHeroes : public ae::Behaviour {
public:
    ae::Ref<HeroPortraitImage> heroImg;
    ae::Ref<ae::UILabel> heroNameTxt;  // optional

    void OnEnable() override;
};
