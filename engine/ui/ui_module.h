#pragma once
// Routes the pointer to the UI. Each frame, in the input phase, it reads the mouse's left
// button, the wheel and the touches from RawInput and sends presses and releases to the topmost
// button across the canvases (highest depth and sorting order first). A press inside a scroll
// view that moves past kDragThreshold becomes a drag of that scroll view: the button it began on
// is let go without a click. The wheel scrolls the scroll view under the mouse. It also tells
// whether a point is over the UI, so that controls drawn under it (the on-screen joystick) can
// stay out.
#include <map>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_canvas.h"

namespace ae {

class UIScrollView;

class UIModule : public WorldModule {
public:
    static constexpr int kMousePointer = -1;
    // Virtual-screen pixels a press may move and still click.
    static constexpr float kDragThreshold = 12;

    explicit UIModule(World& world);
    ~UIModule() override;

    void AddCanvas(UICanvas* c);
    void RemoveCanvas(UICanvas* c);
    // Active canvases, topmost first.
    std::vector<UICanvas*> CanvasesTopFirst() const;

    // The topmost UI node under a virtual-screen point across every canvas.
    UIHit Raycast(Vec2 point) const;
    bool IsPointerOverUI(Vec2 point) const { return static_cast<bool>(Raycast(point)); }
    bool IsMouseOverUI() const;
    // True while the pointer is held and its press began over the UI.
    bool PressStartedOverUI(int pointerId) const;

    // Pointer events in virtual-screen pixels (fed from RawInput each frame).
    void PointerDown(int pointerId, Vec2 point);
    // The held pointer is now at point.
    void PointerMove(int pointerId, Vec2 point);
    // True when the release clicked a button.
    bool PointerUp(int pointerId, Vec2 point);
    // Wheel notches at a point; true when a scroll view under it took them.
    bool Wheel(Vec2 point, Vec2 notches);
    // True while that pointer drags a scroll view.
    bool IsDragging(int pointerId) const;
    // The nearest active scroll view at or above a node.
    static UIScrollView* ScrollViewAt(GameObject* node);
    // A press and release at a point, as a tap (tests, scripts). True when a button was clicked.
    bool Tap(Vec2 point);
    // Reads RawInput; runs in Phase::Input.
    void ReadInput();

private:
    struct Press {
        Ref<UIButton> button;
        Ref<UIScrollView> scroll;  // the scroll view it may drag
        Vec2 start, last;
        bool overUI = false;
        bool dragging = false;
    };
    // Lets the press's button go without a click.
    static void Release(Press& press);
    World& world_;
    int system_ = 0;
    std::vector<UICanvas*> canvases_;  // in the order they were enabled
    std::map<int, Press> presses_;
};

}  // namespace ae
