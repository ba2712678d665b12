/*
 * Launches small UI nodes from one node's centre to another's and removes them on arrival. Emit
 * measures both centres, builds the items, and gives each a delayed tween whose callback
 * repositions it through PlaceAt. The running count and the arrival event are updated when a tween
 * completes.
 */
#include "engine/ui/ui_flying_items.h"

#include <cmath>

#include "engine/fx/tweens.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

namespace ae {

Vec2 UIFlyingItems::CentreOf(const GameObject* go) {
    if (!go) return {Renderer::kVirtualWidth * 0.5f, Renderer::kVirtualHeight * 0.5f};
    return UIRect::FrameOf(go).ToScreen().Center();
}

void UIFlyingItems::PlaceAt(GameObject* node, Vec2 screen) {
    auto* rect = node ? node->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    Transform* parent = node->transform()->parent();
    UIFrame f = UIRect::FrameOf(parent ? parent->gameObject() : nullptr);
    // The parent's layout space has y up and the screen has y down, hence the flip by the virtual
    // height before the scale is divided out.
    float x = (screen.x - f.ox) / f.sx, y = (Renderer::kVirtualHeight - screen.y - f.oy) / f.sy;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {x - f.local.x, y - f.local.y};
}

void UIFlyingItems::Emit(int count) {
    // Both ends are measured once here, so a node that moves during the flight is not followed.
    const Vec2 from = CentreOf(start ? start.get() : nullptr);
    const Vec2 to = CentreOf(target ? target.get() : nullptr);
    Ref<UIFlyingItems> self = this;
    for (int i = 0; i < count; ++i) {
        GameObject* go = nullptr;
        if (makeItem) go = makeItem(gameObject());
        if (!go) {
            UIImage* disc = ui::Panel(gameObject(), "FlyingItem", ui::Center(0, 0, 30, 30), Color::RGB(255, 204, 64),
                                      UIShape::Circle);
            disc->outlineColor = Color::RGB(176, 112, 20);
            disc->outlineThickness = 3;
            go = disc->gameObject();
        }
        if (auto* g = go->GetComponent<UIGraphic>()) g->raycastTarget = false;
        PlaceAt(go, from);
        ++flying_;
        // Each item bursts out on its own heading, then curves into the target.
        float a = kPi * 2 * static_cast<float>(i) / static_cast<float>(count);
        Vec2 burst = from + Vec2{std::cos(a), std::sin(a)} * scatter;
        Ref<GameObject> ref = go;
        Tweens::Current()
            .FloatTo(go, 0, 1, flightTime,
                     [ref, from, burst, to](float t) {
                         if (!ref) return;
                         float u = 1 - t;  // a quadratic curve through the burst point
                         // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the burst point pulls
                         // the path outward.
                         PlaceAt(ref.get(), from * (u * u) + burst * (2 * u * t) + to * (t * t));
                     },
                     Ease::InOutQuad)
            .SetDelay(stagger * static_cast<float>(i))
            .OnComplete([ref, self] {
                if (self) {
                    // Lowered before the event, so a handler of the last arrival reads flying() as
                    // zero.
                    --self->flying_;
                    self->onArrive.Raise();
                }
                if (ref) Destroy(ref.get());
            });
    }
}

}  // namespace ae
