/*
 * Works out where a UI node lies by walking from the screen down through its ancestors. FrameOf
 * recurses to the root, and LayoutChild turns each parent frame into the child's, by grid cell or
 * through ChildFrame by anchors. A frame holds an unscaled rectangle plus the scale and offset
 * that map it to the screen, and the point conversions apply or invert that map. Nothing is
 * cached, so each query walks the whole parent chain again.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/ui/ui_grid_layout.h"

namespace ae {

UIFrame UIFrame::Screen() { return UIFrame{}; }

Rect UIFrame::ToScreen() const {
    float x = ox + sx * local.x, y = oy + sy * local.y;
    float w = sx * local.w, h = sy * local.h;
    // A negative scale mirrors the node, so its corner and size are turned round to keep width and
    // height positive.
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
    // sizeDelta adds to the distance between the anchors: in a parent 1280 wide, anchors at 0 and
    // 1 with a sizeDelta of -40 give 1240, while equal anchors leave sizeDelta as the whole size.
    Vec2 size = (amax - amin) + r.sizeDelta;
    Vec2 pivotPos = amin + (amax - amin) * r.pivot + r.anchoredPosition;
    UIFrame f;
    f.local = {pivotPos.x - size.x * r.pivot.x, pivotPos.y - size.y * r.pivot.y, size.x, size.y};
    // Scale about the pivot, then the parent's map.
    f.sx = parent.sx * s.x;
    f.sy = parent.sy * s.y;
    // The offset holds the pivot still while the rest scales. Under an unscaled parent, a pivot at
    // 640 with scale 0.5 gets ox = 320, and 320 + 0.5 * 640 is 640 again.
    f.ox = parent.ox + parent.sx * pivotPos.x * (1.f - s.x);
    f.oy = parent.oy + parent.sy * pivotPos.y * (1.f - s.y);
    return f;
}

namespace {
const UIGridLayout* GridOf(const GameObject* go) {
    auto* g = go ? go->GetComponent<UIGridLayout>() : nullptr;
    return g && g->enabled() ? g : nullptr;
}

// The pivot of a node's frame in its layout space.
Vec2 PivotPoint(const GameObject* go, const UIFrame& f) {
    auto* r = go ? go->GetComponent<UIRect>() : nullptr;
    Vec2 pv = r ? r->pivot : Vec2{0.5f, 0.5f};
    return {f.local.x + f.local.w * pv.x, f.local.y + f.local.h * pv.y};
}

// A node scaled to 0 has no inverse map; returning 0 keeps WorldToLocal finite instead of dividing
// by zero.
float SafeInverse(float s) { return std::fabs(s) > 1e-9f ? 1.f / s : 0.f; }
}  // namespace

UIFrame UIRect::LayoutChild(const UIFrame& pf, const UIGridLayout* grid, int slot, const GameObject* go,
                            const UIRect& r) {
    Vec2 s = go->transform()->localScale;
    UIFrame f;
    if (grid && slot >= 0) {
        // The cell is the node's rectangle; it scales about its pivot.
        Rect c = grid->CellRect(pf.local, slot);
        // Inside a cell the node's anchors, anchoredPosition and sizeDelta play no part; of its
        // UIRect only the pivot counts.
        Vec2 pivotPos{c.x + c.w * r.pivot.x, c.y + c.h * r.pivot.y};
        f.local = c;
        f.sx = pf.sx * s.x;
        f.sy = pf.sy * s.y;
        f.ox = pf.ox + pf.sx * pivotPos.x * (1.f - s.x);
        f.oy = pf.oy + pf.sy * pivotPos.y * (1.f - s.y);
    } else {
        f = ChildFrame(pf, r, s);
    }
    // Fitting comes last and keeps the pivot point where it was, so the scale offsets computed
    // above still hold. With pivot.y at 1, a rectangle at y 100 and height 200 fitted to 300 moves
    // to y 0: its top stays at 300 and it grows downwards.
    if (const UIGridLayout* own = GridOf(go); own && own->fitContent) {
        // Grow or shrink about the pivot along the axis the grid grows on.
        float len = own->FittedLength(UIGridLayout::LaidOutCount(go));
        Rect& l = f.local;
        if (own->startAxis == UIGridLayout::Axis::Horizontal) {
            float py = l.y + l.h * r.pivot.y;
            l.h = len;
            l.y = py - len * r.pivot.y;
        } else {
            float px = l.x + l.w * r.pivot.x;
            l.w = len;
            l.x = px - len * r.pivot.x;
        }
    }
    return f;
}

UIFrame UIRect::FrameOf(const GameObject* go) {
    if (!go) return UIFrame::Screen();
    const Transform* parent = go->transform()->parent();
    const GameObject* pgo = parent ? parent->gameObject() : nullptr;
    UIFrame pf = pgo ? FrameOf(pgo) : UIFrame::Screen();
    if (auto* r = go->GetComponent<UIRect>()) {
        const UIGridLayout* grid = GridOf(pgo);
        return LayoutChild(pf, grid, grid ? UIGridLayout::SlotOf(go) : -1, go, *r);
    }
    return pf;
}

Rect UIRect::LocalRect() const {
    Vec2 size = LayoutSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 UIRect::WorldPosition(const GameObject* go) { return LocalToWorld(go, {0, 0}); }

Vec2 UIRect::LocalToWorld(const GameObject* go, Vec2 local) {
    UIFrame f = FrameOf(go);
    Vec2 p = PivotPoint(go, f) + local;
    return {f.ox + f.sx * p.x, f.oy + f.sy * p.y};
}

Vec2 UIRect::WorldToLocal(const GameObject* go, Vec2 world) {
    UIFrame f = FrameOf(go);
    Vec2 p{(world.x - f.ox) * SafeInverse(f.sx), (world.y - f.oy) * SafeInverse(f.sy)};
    return p - PivotPoint(go, f);
}

Vec2 UIRect::ConvertPoint(const GameObject* from, const GameObject* to, Vec2 local) {
    return WorldToLocal(to, LocalToWorld(from, local));
}

Vec2 UIRect::ScreenToWorld(Vec2 screen) { return {screen.x, Renderer::kVirtualHeight - screen.y}; }
Vec2 UIRect::WorldToScreen(Vec2 world) { return {world.x, Renderer::kVirtualHeight - world.y}; }

Rect UIRect::ScreenRect() const { return FrameOf(gameObject()).ToScreen(); }

Vec2 UIRect::LayoutSize() const {
    UIFrame f = FrameOf(gameObject());
    return {f.local.w, f.local.h};
}

}  // namespace ae
