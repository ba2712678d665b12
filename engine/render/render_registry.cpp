/*
 * Composes each frame from three lists of registered pointers: drawables, views and overlays.
 * Render turns the active views and overlays into passes sorted by depth, skips those hidden by a
 * screen-filling overlay, and runs the sorted drawables through each camera pass. The registry
 * does not own what it lists, so everything added must be removed before it is destroyed;
 * drawables do this through OnEnable and OnDisable.
 */
#include "engine/render/render_registry.h"

#include <algorithm>

namespace ae {

void Drawable::OnEnable() { World::Current().Module<RenderRegistry>().AddDrawable(this); }
void Drawable::OnDisable() {
    if (auto* r = World::Current().FindModule<RenderRegistry>()) r->RemoveDrawable(this);
}

template <class T>
static void AddUnique(std::vector<T*>& v, T* p) {
    // A second entry for the same object would draw it twice per frame.
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
static void RemoveOne(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

void RenderRegistry::AddDrawable(Drawable* d) { AddUnique(drawables_, d); }
void RenderRegistry::RemoveDrawable(Drawable* d) { RemoveOne(drawables_, d); }
void RenderRegistry::AddView(ViewProvider* v) { AddUnique(views_, v); }
void RenderRegistry::RemoveView(ViewProvider* v) { RemoveOne(views_, v); }
void RenderRegistry::AddOverlay(Overlay* o) { AddUnique(overlays_, o); }
void RenderRegistry::RemoveOverlay(Overlay* o) { RemoveOne(overlays_, o); }

CameraView RenderRegistry::MainView() const {
    const ViewProvider* best = nullptr;
    for (auto* v : views_)
        if (v->ViewActive() && (!best || v->Depth() < best->Depth())) best = v;
    return best ? best->View() : CameraView{};
}

void RenderRegistry::Render(Renderer& r, Color clear) {
    struct Pass {
        float depth;
        int kind;  // 0 camera, 1 overlay
        int order;
        ViewProvider* view;
        Overlay* overlay;
    };
    std::vector<Pass> passes;
    for (auto* v : views_)
        if (v->ViewActive()) passes.push_back({v->Depth(), 0, 0, v, nullptr});
    // The far-back depth puts the default view beneath overlays of ordinary depth.
    if (passes.empty()) passes.push_back({-1e9f, 0, 0, nullptr, nullptr});
    for (auto* o : overlays_)
        if (o->OverlayActive()) passes.push_back({o->OverlayDepth(), 1, o->OverlayOrder(), nullptr, o});
    std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        // At equal depth cameras come first, so an overlay lands on top of the world.
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.order < b.order;
    });
    // The last overlay that paints the whole screen one opaque colour hides every pass before
    // it: the frame starts from its colour and those passes are not drawn.
    std::size_t first = 0;
    // Searches from the top down, and the overlay found hands its colour over in clear. With
    // camera, filling overlay, second overlay, i is 1 and first becomes 2: only the second overlay
    // is still drawn.
    for (std::size_t i = passes.size(); i-- > 0;) {
        if (passes[i].kind == 1 && passes[i].overlay->OverlayFillsScreen(clear)) {
            first = i + 1;
            break;
        }
    }
    r.BeginFrame(clear);
    // Sorting a copy keeps the loops below valid when a Draw adds or removes drawables.
    auto sorted = drawables_;
    std::stable_sort(sorted.begin(), sorted.end(), [](Drawable* a, Drawable* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence() < b->sequence();
    });
    for (std::size_t i = first; i < passes.size(); ++i) {
        Pass& p = passes[i];
        if (p.kind == 1) {
            p.overlay->DrawOverlay(r);
            continue;
        }
        CameraView view = p.view ? p.view->View() : CameraView{};
        r.PushClip(view.viewport);
        for (auto* d : sorted) {
            if (!d->isActiveAndEnabled()) continue;
            int layer = d->gameObject()->layer;
            // Layer 5 tests mask bit 0x20. Layers outside 0 to 31 have no bit, and shifting by
            // them would be undefined, so every camera draws them.
            if (layer >= 0 && layer < 32 && !(view.cullingMask & (1u << layer))) continue;
            d->Draw(r, view);
        }
        r.PopClip();
    }
    r.EndFrame();
}

}  // namespace ae
