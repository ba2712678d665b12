/*
 * Draws the text twice through the base class: first shifted in the shadow colour, then in place
 * on top.
 */
#include "style/shadow_label.h"

namespace kit {

void ShadowLabel::DrawGraphic(ae::Renderer& r, const ae::UIDrawArgs& a) {
    const ae::Color own = color;
    ae::UIDrawArgs s = a;
    s.rect.x += offset.x * a.scale;
    s.rect.y += offset.y * a.scale;
    // Multiplying the alphas fades the shadow with its label: 150/255 at half opacity gives about
    // 0.29.
    color = shadow.WithAlpha(shadow.a * own.a);
    UILabel::DrawGraphic(r, s);
    color = own;
    UILabel::DrawGraphic(r, a);
}

}  // namespace kit
