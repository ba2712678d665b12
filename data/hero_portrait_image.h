#pragma once
// The portrait widget of every screen that shows a hero (the battle's bars, the menu's grids and
// panels): a UI image that draws the hero's head and shoulders from its look.
//
//   auto* img = ui::Node(frame, "HeroImg", ui::Fill())->AddComponent<HeroPortraitImage>();
//   img->portrait = HeroesMng::Instance->GetHeroAvatar(id);
//
// It faces right, and left while its x scale is negative or mirrored is set. A locked portrait
// draws in the locked grey; otherwise the image's own material applies (grey and greyLook, so
// a trial hero can be drawn in the trial grey). Colour and a button's tint multiply as on any image.
#include <string>

#include "data/hero_portrait.h"
#include "engine/ui/ui_image.h"

class HeroPortraitImage : public ae::Cloneable<HeroPortraitImage, ae::UIImage> {
public:
    HeroPortraitImage() { raycastTarget = false; }
    HeroPortrait portrait;
    bool mirrored = false;

    void DrawGraphic(ae::Renderer& r, const ae::UIDrawArgs& args) override;
};

// The bust itself, into a screen rectangle, as a kept picture (see Renderer::DrawPicture). tint multiplies every colour; material, when given,
// greys a portrait that is not locked.
void DrawHeroBust(ae::Renderer& r, const ae::Rect& rc, const HeroPortrait& portrait, ae::Color tint,
                  bool mirrored = false, const ae::UIImage* material = nullptr);

// The key the bust is kept under: the hero, its look and shapes, its grey and its facing.
std::string HeroBustKey(const HeroPortrait& portrait, bool mirrored, const ae::UIImage* material = nullptr);
