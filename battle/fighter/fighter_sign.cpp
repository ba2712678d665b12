/*
 * Projects the three corners from world to screen on each draw, so the triangle moves and zooms
 * with the camera.
 */
#include "battle/fighter/fighter_sign.h"

void FighterSign::Draw(ae::Renderer& r, const ae::CameraView& view) {
    if (!sprite) return;
    ae::Vec2 p = transform()->position();
    float h = size * 0.5f;
    std::vector<ae::Vec2> pts{view.WorldToScreen({p.x - h, p.y + h}), view.WorldToScreen({p.x + h, p.y + h}),
                              view.WorldToScreen({p.x, p.y - h})};
    r.FillPolygon(pts, *sprite);
}
