/*
 * Describes enabled cameras to the renderer and keeps what moves them in step. Enabling a camera
 * lists it with the render registry, as a view and as an overlay, and with the world's
 * CameraSystem, whose list the static lookups search. In the camera phase the system zeroes the
 * shake offsets, steps the rigs, which set positions, then steps the shakes, which write only
 * offsets, so a rig never follows a shaken position.
 */
#include "engine/camera/camera.h"

#include <algorithm>

#include "engine/camera/camera_rig.h"
#include "engine/camera/camera_shake.h"
#include "engine/core/time.h"

namespace ae {

// ---- Camera

Vec2 Camera::center() const { return transform()->position() + shakeOffset; }

CameraView Camera::View() const {
    CameraView v;
    v.center = center();
    v.orthoSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    v.viewport = viewport;
    v.cullingMask = cullingMask;
    return v;
}

bool Camera::OverlayActive() const { return isActiveAndEnabled() && clearFlags == CameraClearFlags::SolidColor; }

void Camera::DrawOverlay(Renderer& r) { r.FillRect(viewport, backgroundColor); }

bool Camera::OverlayFillsScreen(Color& colour) const {
    // Any transparency or uncovered edge of the virtual screen fails the test, and colour is then
    // left as it was.
    if (backgroundColor.a < 1 || viewport.x > 0 || viewport.y > 0 || viewport.x + viewport.w < Renderer::kVirtualWidth ||
        viewport.y + viewport.h < Renderer::kVirtualHeight)
        return false;
    colour = backgroundColor;
    return true;
}

void Camera::OnEnable() {
    auto& reg = World::Current().Module<RenderRegistry>();
    reg.AddView(this);
    reg.AddOverlay(this);
    World::Current().Module<CameraSystem>().Add(this);
}

void Camera::OnDisable() {
    auto& w = World::Current();
    if (auto* reg = w.FindModule<RenderRegistry>()) {
        reg->RemoveView(this);
        reg->RemoveOverlay(this);
    }
    if (auto* cs = w.FindModule<CameraSystem>()) cs->Remove(this);
    shakeOffset = {};
}

std::vector<Camera*> Camera::All() {
    auto* cs = World::Current().FindModule<CameraSystem>();
    return cs ? cs->cameras() : std::vector<Camera*>{};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    // On equal depth the first enabled wins here, while ForLayer takes the last: of two cameras at
    // depth 0 that both have the layer, Main gives the first and ForLayer the second.
    for (auto* c : All())
        if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

Camera* Camera::ForLayer(int layer) {
    Camera* best = nullptr;
    for (auto* c : All())
        if (c->isActiveAndEnabled() && Layers::Contains(c->cullingMask, layer) && (!best || c->depth >= best->depth))
            best = c;
    return best;
}

Color Camera::ClearColor() {
    Camera* m = Main();
    return m ? m->backgroundColor : Color::RGB(16, 18, 28);
}

// ---- CameraSystem

CameraSystem::CameraSystem(World& world) : world_(world) {
    // The callback holds this, so the destructor has to take it out by the id kept here.
    system_ = world_.AddSystem(Phase::Camera, 0, [this] { Step(Time::deltaTime()); });
}

CameraSystem::~CameraSystem() { world_.RemoveSystem(system_); }

template <class T>
static void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
static void RemoveAll(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

void CameraSystem::Add(Camera* c) { AddOnce(cameras_, c); }
void CameraSystem::Remove(Camera* c) { RemoveAll(cameras_, c); }
void CameraSystem::Add(CameraRig* r) { AddOnce(rigs_, r); }
void CameraSystem::Remove(CameraRig* r) { RemoveAll(rigs_, r); }
void CameraSystem::Add(CameraShake* s) { AddOnce(shakes_, s); }
void CameraSystem::Remove(CameraShake* s) { RemoveAll(shakes_, s); }

void CameraSystem::Step(float dt) {
    // Shakes add to the offset, so without this reset they would pile up from frame to frame.
    for (auto* c : cameras_) c->shakeOffset = {};
    // A copy is walked because a step may enable or disable rigs; one disabled meanwhile is
    // skipped, one added waits for the next frame.
    auto rigs = rigs_;
    for (auto* r : rigs)
        if (r->IsAlive() && r->isActiveAndEnabled()) r->Step(dt);
    auto shakes = shakes_;
    for (auto* s : shakes)
        if (s->IsAlive() && s->isActiveAndEnabled()) s->Step(dt);
}

}  // namespace ae
