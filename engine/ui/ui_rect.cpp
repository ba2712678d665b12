#include "engine/ui/ui_rect.h"

#include "engine/render/renderer.h"

namespace ae {

UIFrame UIFrame::Screen() { return UIFrame{}; }

Rect UIFrame::ToScreen() const {
    float x = ox + sx * local.x, y = oy + sy * local.y;
    float w = sx * local.w, h = sy * local.h;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {x, Renderer::kVirtualHeight - (y + h), w, h};
}

UIFrame UIRect::ChildFrame(const UIFrame& parent, const UIRect& r, Vec2 s) {
    const Rect& p = parent.local;
    Vec2 pmin{p.x, p.y}, psize{p.w, p.h};
    Vec2 amin = pmin + r.anchorMin * psize;
    Vec2 amax = pmin + r.anchorMax * psize;
    Vec2 size = (amax - amin) + r.sizeDelta;
    Vec2 pivotPos = amin + (amax - amin) * r.pivot + r.anchoredPosition;
    UIFrame f;
    f.local = {pivotPos.x - size.x * r.pivot.x, pivotPos.y - size.y * r.pivot.y, size.x, size.y};
    // Scale about the pivot, then the parent's map.
    f.sx = parent.sx * s.x;
    f.sy = parent.sy * s.y;
    f.ox = parent.ox + parent.sx * pivotPos.x * (1.f - s.x);
    f.oy = parent.oy + parent.sy * pivotPos.y * (1.f - s.y);
    return f;
}

UIFrame UIRect::FrameOf(const GameObject* go) {
    if (!go) return UIFrame::Screen();
    const Transform* parent = go->transform()->parent();
    UIFrame pf = parent ? FrameOf(parent->gameObject()) : UIFrame::Screen();
    if (auto* r = go->GetComponent<UIRect>()) return ChildFrame(pf, *r, go->transform()->localScale);
    return pf;
}

Rect UIRect::ScreenRect() const { return FrameOf(gameObject()).ToScreen(); }

Vec2 UIRect::LayoutSize() const {
    UIFrame f = FrameOf(gameObject());
    return {f.local.w, f.local.h};
}

}  // namespace ae
