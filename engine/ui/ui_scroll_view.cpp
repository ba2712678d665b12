/*
 * Maps a scroll offset onto the content node's anchoredPosition and stores no copy, so a position
 * set from outside is picked up at the next read. Drags, wheel notches, the glide and normalized
 * positions all end in SetOffset, which clamps, writes and notifies. Drag moves the content at
 * once and records the distance; Update turns that into a speed while the drag lasts and spends it
 * as a glide afterwards.
 */
#include "engine/ui/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace ae {

namespace {
constexpr float kStopSpeed = 5;  // layout pixels per second below which a glide stops
}

Vec2 UIScrollView::ViewportSize() const {
    UIFrame f = UIRect::FrameOf(gameObject());
    return {f.local.w, f.local.h};
}

Vec2 UIScrollView::ContentSize() const { return content ? content->LayoutSize() : Vec2{0, 0}; }

Vec2 UIScrollView::MaxOffset() const {
    Vec2 view = ViewportSize(), size = ContentSize();
    return {horizontal ? std::max(0.f, size.x - view.x) : 0.f, vertical ? std::max(0.f, size.y - view.y) : 0.f};
}

Vec2 UIScrollView::offset() const {
    if (!content) return {0, 0};
    return {-content->anchoredPosition.x, content->anchoredPosition.y};
}

void UIScrollView::SetOffset(Vec2 o) {
    if (!content) return;
    // An axis that is off keeps its position, because now starts as a copy of before. MaxOffset is
    // never below 0, so the bounds given to std::clamp are in order.
    Vec2 max = MaxOffset(), before = offset(), now = before;
    if (horizontal) now.x = std::clamp(o.x, 0.f, max.x);
    if (vertical) now.y = std::clamp(o.y, 0.f, max.y);
    content->anchoredPosition = {-now.x, now.y};
    if (now != before) {
        OnScrolled();
        onValueChanged.Raise(now);
    }
}

Vec2 UIScrollView::normalizedPosition() const {
    Vec2 max = MaxOffset(), o = offset();
    return {max.x > 0 ? std::clamp(o.x / max.x, 0.f, 1.f) : 0.f, max.y > 0 ? std::clamp(o.y / max.y, 0.f, 1.f) : 0.f};
}

void UIScrollView::SetNormalizedPosition(Vec2 p) {
    Vec2 max = MaxOffset();
    SetOffset({p.x * max.x, p.y * max.y});
}

float UIScrollView::ScreenScale() const {
    float s = UIRect::FrameOf(gameObject()).scale();
    return s > 1e-6f ? 1.f / s : 1.f;
}

void UIScrollView::Move(Vec2 delta) { SetOffset(offset() + delta); }

void UIScrollView::BeginDrag() {
    dragging_ = true;
    velocity_ = {0, 0};
    dragMoved_ = {0, 0};
}

void UIScrollView::Drag(Vec2 screenDelta) {
    // The content follows the pointer: moving it up shows what lies below.
    Vec2 d = screenDelta * -ScreenScale();
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    Vec2 before = offset();
    Move(d);
    // Counts the distance really moved after clamping, so pulling against an end builds up no
    // glide speed.
    dragMoved_ = dragMoved_ + (offset() - before);
}

void UIScrollView::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = {0, 0};
}

void UIScrollView::Scroll(Vec2 notches) {
    Vec2 d{notches.x * wheelStep, -notches.y * wheelStep};
    if (horizontal && !vertical && d.x == 0) d.x = d.y;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    velocity_ = {0, 0};
    Move(d);
}

void UIScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = dragMoved_ = {0, 0};
}

void UIScrollView::Update() {
    float dt = Time::unscaledDeltaTime();
    // Moving 10 pixels in 0.02 s measures 500 per second, and blending from 0 gives 250. A pointer
    // then held still halves the speed each frame, so a pause before the release lets the glide
    // die away.
    if (dragging_) {
        // The speed of the last frames, for the glide after the release.
        if (dt > 0) velocity_ = Vec2::Lerp(velocity_, dragMoved_ * (1.f / dt), 0.5f);
        dragMoved_ = {0, 0};
        return;
    }
    Vec2 o = offset(), max = MaxOffset();
    if (inertia && dt > 0 && (std::fabs(velocity_.x) > kStopSpeed || std::fabs(velocity_.y) > kStopSpeed)) {
        SetOffset(o + velocity_ * dt);
        Vec2 now = offset();
        // Reaching an end stops that axis.
        if (now.x <= 0 || now.x >= max.x) velocity_.x = 0;
        if (now.y <= 0 || now.y >= max.y) velocity_.y = 0;
        // Raising the rate to the power dt keeps the slowing independent of the frame rate: 0.1
        // leaves about 32% after half a second, however many frames that took.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        return;
    }
    velocity_ = {0, 0};
    // Content that shrank, or code that placed it past an end.
    if ((horizontal && (o.x < 0 || o.x > max.x)) || (vertical && (o.y < 0 || o.y > max.y))) SetOffset(o);
}

}  // namespace ae
