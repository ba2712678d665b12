#pragma once
// Routes the pointer to the UI. Each frame, in the input phase, it reads the mouse's left
// button and the touches from RawInput and sends presses and releases to the topmost button
// across the canvases (highest depth and sorting order first). It also tells whether a point
// is over the UI, so that controls drawn under it (the on-screen joystick) can stay out.
#include <map>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_canvas.h"

namespace ae {

class UIModule : public WorldModule {
public:
    static constexpr int kMousePointer = -1;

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
    // True when the release clicked a button.
    bool PointerUp(int pointerId, Vec2 point);
    // A press and release at a point, as a tap (tests, scripts). True when a button was clicked.
    bool Tap(Vec2 point);
    // Reads RawInput; runs in Phase::Input.
    void ReadInput();

private:
    struct Press {
        Ref<UIButton> button;
        bool overUI = false;
    };
    World& world_;
    int system_ = 0;
    std::vector<UICanvas*> canvases_;  // in the order they were enabled
    std::map<int, Press> presses_;
};

}  // namespace ae
