#pragma once
// A fighter's bar in the HUD's top bar: portrait, name, HP drawn twice (the main bar over a red
// one) and Ki with its "current/max" text. It holds no game state: it shows what the fighter's
// controller announces, and a re-enabled bar shows the last values it received.
#include <string>

#include "data/hero_portrait_image.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"

class BarController : public ae::Behaviour {
public:
    ae::Ref<HeroPortraitImage> heroImg;

private:
    float hp = 450;
    float maxHp = 450;
    float ki = 100;
    float maxKi = 200;

public:
    ae::Ref<ae::UILabel> nameTxt;
    ae::Ref<ae::UILabel> mpTxt;
    ae::Ref<ae::UIProgressBar> hpProgressor;
    ae::Ref<ae::UIProgressBar> hpRedProgressor;
    ae::Ref<ae::UIProgressBar> mpProgressor;

    void Awake() override {}
    void Start() override {}
    void OnEnable() override;
    virtual void SetHeroImg(const HeroPortrait& heroSprite, bool flip) = 0;

    // The controllers' notifications (OnHpChangeV3, OnKiChangeV3).
    void OnHpChange(float hp, float maxHp);
    void OnKiChange(float currentKi, float maxKi);

    void SetMpBar(float currentMp, float maxKi);
    void SetHpBar(float ratio);
    void SetKiBar(float ratio);
    void SetHeroName(const std::string& heroName);
    void SetFullHpRedBar() {}

    // The portrait shown, as the last SetHeroImg gave it.
    const HeroPortrait& portrait() const { return portrait_; }

protected:
    // Shows the portrait in heroImg (mirrored while heroImg's x scale is negative).
    void ShowPortrait(const HeroPortrait& p);

private:
    HeroPortrait portrait_;
};
