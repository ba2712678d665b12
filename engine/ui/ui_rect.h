#pragma once
// The rectangle of a UI node, laid out from its parent's rectangle.
//
// Layout runs with y up, as in the usual rect-transform model: anchor (0, 0) is the bottom-left
// corner of the parent, (1, 1) its top-right; a positive anchoredPosition.y moves a node up.
// The results are turned into virtual-screen rectangles (y down, top-left corner) for drawing
// and hit tests. A node without a UIRect takes its parent's rectangle. The transform's
// localScale scales a node and its children about its pivot; rotation and position of the
// transform play no part in the layout. A parent with a UIGridLayout places its children itself.
//
// Points: a UI node's world position is its pivot on the virtual screen in layout pixels with
// y up (the screen's own layout space); a node's local space has its origin at its pivot, y up,
// in the node's own units (before its scale).
#include "engine/core/game_object.h"

namespace ae {

class UIGridLayout;

// A rectangle in a node's layout space and the map of that space onto the screen (y up).
struct UIFrame {
    Rect local{0, 0, 1280, 720};
    float sx = 1, sy = 1, ox = 0, oy = 0;
    // The screen rectangle: top-left corner, y down.
    Rect ToScreen() const;
    float scale() const { return (sx + sy) * 0.5f; }
    static UIFrame Screen();
};

class UIRect : public Cloneable<UIRect, Component> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchors' reference point, y up
    Vec2 sizeDelta{100, 100};     // size beyond the distance between the anchors

    // This node's rectangle on the virtual screen (y down).
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const { return ScreenRect().Center(); }
    // Its rectangle in layout pixels before any scale (width and height).
    Vec2 LayoutSize() const;
    // Its rectangle in its own local space: x, y of the lower-left corner from the pivot, w, h.
    Rect LocalRect() const;

    // The frame of any node: from the screen down through every ancestor's UIRect.
    static UIFrame FrameOf(const GameObject* go);
    // The frame of a node with rect r and scale inside a parent frame.
    static UIFrame ChildFrame(const UIFrame& parent, const UIRect& r, Vec2 localScale);
    // The frame of node go (rect r) in its parent's frame, with the parent's grid (or nullptr)
    // and go's slot in it; then fitted to go's own grid when it has one.
    static UIFrame LayoutChild(const UIFrame& parent, const UIGridLayout* parentGrid, int slot, const GameObject* go,
                               const UIRect& r);

    // World position (see above) of a node's pivot, and conversions between spaces.
    static Vec2 WorldPosition(const GameObject* go);
    static Vec2 LocalToWorld(const GameObject* go, Vec2 local);
    static Vec2 WorldToLocal(const GameObject* go, Vec2 world);
    // A point in from's local space expressed in to's local space.
    static Vec2 ConvertPoint(const GameObject* from, const GameObject* to, Vec2 local);
    // Virtual-screen pixels (y down) to world position, and back.
    static Vec2 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec2 world);
};

}  // namespace ae
