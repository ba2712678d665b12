#pragma once
// The root of a UI tree: a screen-space pass that draws its hierarchy in child order (a parent
// before its children, earlier siblings first) and hit-tests the pointer in the reverse order.
// Canvases draw by depth, then sortingOrder; a canvas inside another one draws on its own.
#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace ae {

class UIButton;

struct UIHit {
    GameObject* target = nullptr;  // the topmost node that catches the pointer
    UIButton* button = nullptr;    // the nearest active button at or above it
    explicit operator bool() const { return target != nullptr; }
};

class UICanvas : public Cloneable<UICanvas>, public Overlay {
public:
    float depth = 10;  // against camera depths: drawn after cameras of lower or equal depth
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    float OverlayDepth() const override { return depth; }
    int OverlayOrder() const override { return sortingOrder; }
    bool OverlayActive() const override { return isActiveAndEnabled(); }
    void DrawOverlay(Renderer& r) override;

    // The topmost node under a virtual-screen point in this canvas.
    UIHit Raycast(Vec2 point) const;
};

}  // namespace ae
