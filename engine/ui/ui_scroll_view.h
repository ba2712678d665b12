#pragma once
// A viewport that shows part of a larger content node and moves it by drag and by the mouse
// wheel, clamped at its ends.
//
// The scroll view sits on the viewport node; give that node a UIMask to clip the content and a
// graphic to catch the pointer between elements. `content` is a child pinned at the viewport's
// top-left corner (anchor and pivot (0, 1), as ui::Content builds it). The scroll view moves it
// through its anchoredPosition, so code may also place it by setting that position.
//
// Offsets are layout pixels of the viewport: x to the right, y downward, 0 at the start, up to
// MaxOffset() at the end. Pointer routing (drags past the click threshold, wheel notches) is done
// by UIModule.
#include "engine/core/event.h"
#include "engine/ui/ui_rect.h"

namespace ae {

class UIScrollView : public Cloneable<UIScrollView> {
public:
    Ref<UIRect> content;
    bool horizontal = false;
    bool vertical = true;
    float wheelStep = 60;           // layout pixels per wheel notch
    bool inertia = true;            // keeps gliding after a drag is let go
    float decelerationRate = 0.1f;  // share of the glide speed left after one second
    Event<Vec2> onValueChanged;     // the new offset, after each move the scroll view makes

    Vec2 ViewportSize() const;
    Vec2 ContentSize() const;
    // How far the content can move on each axis (0 on an axis that is off or has nothing to show).
    Vec2 MaxOffset() const;
    Vec2 offset() const;
    // Moves the content, clamped to 0..MaxOffset() on the axes that scroll.
    void SetOffset(Vec2 offset);
    // 0 at the start, 1 at the end of each axis (0 when it cannot move).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    // Pointer: a drag moves the content with the pointer (screen pixels, y down).
    void BeginDrag();
    void Drag(Vec2 screenDelta);
    void EndDrag();
    bool dragging() const { return dragging_; }
    // Wheel notches (y > 0 toward the start). A view that scrolls only sideways takes the
    // vertical wheel as horizontal.
    void Scroll(Vec2 notches);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }

    void OnDisable() override;
    void Update() override;

protected:
    // After every change of the offset made through the scroll view.
    virtual void OnScrolled() {}

private:
    void Move(Vec2 delta);
    // Layout pixels per screen pixel in the viewport.
    float ScreenScale() const;
    bool dragging_ = false;
    Vec2 velocity_{0, 0};   // layout pixels per second
    Vec2 dragMoved_{0, 0};  // moved by drags since the last update
};

}  // namespace ae
