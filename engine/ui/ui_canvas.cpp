#include "engine/ui/ui_canvas.h"

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_grid_layout.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"

namespace ae {

namespace {

struct NodeState {
    UIFrame frame;
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

struct NodeParts {
    const UIRect* rect = nullptr;
    const UIMask* mask = nullptr;
    const UIButton* button = nullptr;
    const UIGridLayout* grid = nullptr;
    bool nestedCanvas = false;
    UIGraphic* graphics[8] = {};
    int graphicCount = 0;
};

NodeParts PartsOf(const GameObject* go) {
    NodeParts p;
    for (auto& c : go->components()) {
        Component* comp = c.get();
        if (!comp->IsAlive()) continue;
        if (auto* r = dynamic_cast<UIRect*>(comp)) {
            if (!p.rect) p.rect = r;
        } else if (auto* g = dynamic_cast<UIGraphic*>(comp)) {
            if (g->enabled() && p.graphicCount < 8) p.graphics[p.graphicCount++] = g;
        } else if (auto* b = dynamic_cast<UIButton*>(comp)) {
            if (b->enabled() && !p.button) p.button = b;
        } else if (auto* m = dynamic_cast<UIMask*>(comp)) {
            if (m->enabled()) p.mask = m;
        } else if (auto* g = dynamic_cast<UIGridLayout*>(comp)) {
            if (g->enabled() && !p.grid) p.grid = g;
        } else if (dynamic_cast<UICanvas*>(comp)) {
            p.nestedCanvas = true;
        }
    }
    return p;
}

void ApplyGroups(const GameObject* go, NodeState& s) {
    for (auto* g : go->GetComponents<UICanvasGroup>()) {
        if (!g->enabled()) continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocks = s.blocks && g->blocksRaycasts;
    }
}

// What a graphic may draw past its rectangle (a shadow, an outline, a glow), in layout pixels.
constexpr float kDrawnMargin = 16.f;

// Whether r, grown by margin, misses the clip altogether.
bool Outside(const Rect& r, const Rect& clip, float margin) {
    return r.x - margin >= clip.x + clip.w || r.y - margin >= clip.y + clip.h || r.x + r.w + margin <= clip.x ||
           r.y + r.h + margin <= clip.y;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Visits the tree in drawing order. The visitor sees each active node with its state and
// screen rectangle, and is told when a mask's clip starts and ends. parentGrid and slot: the
// grid that places this node, and its cell. A masked node that lies wholly outside the clip it
// is under is left out with its children (they show only inside it).
template <class V>
void Walk(const GameObject* go, const NodeState& parent, bool isRoot, V& v, const UIGridLayout* parentGrid = nullptr,
          int slot = -1) {
    if (!go->activeInHierarchy() || !go->IsAlive()) return;
    NodeParts parts = PartsOf(go);
    if (parts.nestedCanvas && !isRoot) return;  // drawn by its own canvas
    NodeState s = parent;
    if (!isRoot) {
        if (parts.rect) s.frame = UIRect::LayoutChild(parent.frame, parentGrid, slot, go, *parts.rect);
        ApplyGroups(go, s);
    }
    Rect screen = s.frame.ToScreen();
    if (parts.mask && s.clipped && Outside(screen, s.clip, 0)) return;
    v.Node(go, parts, s, screen);
    if (parts.mask) {
        s.clip = s.clipped ? Intersect(s.clip, screen) : screen;
        s.clipped = true;
        v.BeginClip(s.clip);
    }
    const auto& children = go->transform()->children();
    int next = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const GameObject* child = children[i]->gameObject();
        int childSlot = -1;
        if (parts.grid && child->activeSelf() && child->IsAlive() && child->GetComponent<UIRect>()) childSlot = next++;
        Walk(child, s, false, v, parts.grid, childSlot);
    }
    if (parts.mask) v.EndClip();
}

NodeState RootState(const GameObject* canvasObject) {
    NodeState s;
    s.frame = UIRect::FrameOf(canvasObject);
    for (const GameObject* g = canvasObject; g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        ApplyGroups(g, s);
    return s;
}

struct DrawVisitor {
    Renderer& r;
    void Node(const GameObject*, const NodeParts& p, const NodeState& s, const Rect& screen) {
        if (s.alpha <= 0.001f) return;
        // Nothing of a node wholly outside its clip shows (a scroll view's far cells).
        if (s.clipped && Outside(screen, s.clip, kDrawnMargin * s.frame.scale())) return;
        UIDrawArgs args{screen, s.alpha, s.interactable, s.frame.scale()};
        for (int i = 0; i < p.graphicCount; ++i) p.graphics[i]->DrawGraphic(r, args);
    }
    void BeginClip(const Rect& c) { r.PushClip(c); }
    void EndClip() { r.PopClip(); }
};

struct HitVisitor {
    Vec2 point;
    const GameObject* hit = nullptr;
    void Node(const GameObject* go, const NodeParts& p, const NodeState& s, const Rect& screen) {
        if (!s.blocks || !screen.Contains(point)) return;
        if (s.clipped && !s.clip.Contains(point)) return;
        bool catches = p.button != nullptr;
        for (int i = 0; i < p.graphicCount && !catches; ++i) catches = p.graphics[i]->raycastTarget;
        if (catches) hit = go;  // later in drawing order is on top
    }
    void BeginClip(const Rect&) {}
    void EndClip() {}
};

}  // namespace

void UICanvas::OnEnable() {
    World::Current().Module<RenderRegistry>().AddOverlay(this);
    World::Current().Module<UIModule>().AddCanvas(this);
}

void UICanvas::OnDisable() {
    if (auto* r = World::Current().FindModule<RenderRegistry>()) r->RemoveOverlay(this);
    if (auto* m = World::Current().FindModule<UIModule>()) m->RemoveCanvas(this);
}

void UICanvas::DrawOverlay(Renderer& r) {
    if (!isActiveAndEnabled()) return;
    DrawVisitor v{r};
    Walk(gameObject(), RootState(gameObject()), true, v);
}

UIHit UICanvas::Raycast(Vec2 point) const {
    UIHit out;
    if (!isActiveAndEnabled()) return out;
    HitVisitor v{point};
    Walk(gameObject(), RootState(gameObject()), true, v);
    if (!v.hit) return out;
    out.target = const_cast<GameObject*>(v.hit);
    for (Transform* t = out.target->transform(); t; t = t->parent()) {
        if (auto* b = t->gameObject()->GetComponent<UIButton>(); b && b->isActiveAndEnabled()) {
            out.button = b;
            break;
        }
    }
    return out;
}

}  // namespace ae
