/*
 * Plays decaying sine shakes and adds their sum to a camera's offset. Shake only queues a copy of
 * a preset; Step ages the queue, drops what has run out and sums the rest. It relies on
 * CameraSystem having zeroed the camera's offset earlier in the same phase.
 */
#include "engine/camera/camera_shake.h"

#include <cmath>

#include "engine/core/log.h"

namespace ae {

const std::map<std::string, ShakePreset>& CameraShake::BuiltInPresets() {
    static const std::map<std::string, ShakePreset> presets = {
        {"AttackHit", {{0.25f, 0.25f}, 0.2f, 25.f}},
        {"SkillHit", {{0.5f, 0.5f}, 0.35f, 22.f}},
        {"Transform", {{0.8f, 0.8f}, 1.0f, 18.f}},
        {"Skill3Buff", {{0.3f, 0.3f}, 1.0f, 15.f}},
        {"OrbLaunch", {{0.4f, 0.4f}, 0.4f, 20.f}},
    };
    return presets;
}

CameraShake::CameraShake() : presets(BuiltInPresets()) {}

void CameraShake::Awake() {
    if (!camera) camera = GetComponent<Camera>();
}

void CameraShake::OnEnable() { World::Current().Module<CameraSystem>().Add(this); }

void CameraShake::OnDisable() {
    if (auto* cs = World::Current().FindModule<CameraSystem>()) cs->Remove(this);
    StopShaking();
}

bool CameraShake::Shake(const std::string& name) {
    auto it = presets.find(name);
    if (it == presets.end()) {
        Log::Warn(Str("CameraShake: no preset named '", name, "'"));
        return false;
    }
    Shake(it->second);
    return true;
}

void CameraShake::Shake(const ShakePreset& p) {
    // Step divides by the duration, so only positive ones may enter the list.
    if (p.duration <= 0) return;
    // Phases spread by the golden ratio: varied, and the same in every run (no shared random).
    ++played_;
    float a = std::fmod(played_ * 0.6180340f, 1.f) * 2.f * kPi;
    float b = std::fmod(played_ * 0.7548777f, 1.f) * 2.f * kPi;
    active_.push_back({p, 0.f, a, b});
}

void CameraShake::StopShaking() {
    active_.clear();
    offset_ = {};
}

void CameraShake::Step(float dt) {
    offset_ = {};
    for (auto it = active_.begin(); it != active_.end();) {
        it->elapsed += dt;
        // Ended shakes go before the fade is worked out, which keeps k above 0.
        if (it->elapsed >= it->preset.duration) {
            it = active_.erase(it);
            continue;
        }
        // For a shake of 0.2 s at 25 per second, at 0.05 s k is 0.75 and w is 2.5 pi.
        float k = 1.f - it->elapsed / it->preset.duration;
        float w = 2.f * kPi * it->preset.vibrato * it->elapsed;
        offset_.x += it->preset.strength.x * k * std::sin(w + it->phaseX);
        // The y axis runs 1.17 times as fast, so the path does not repeat one fixed line or
        // ellipse.
        offset_.y += it->preset.strength.y * k * std::sin(w * 1.17f + it->phaseY);
        ++it;
    }
    Camera* c = camera.get();
    if (!c) c = Camera::Main();
    if (c) c->shakeOffset += offset_;
}

}  // namespace ae
