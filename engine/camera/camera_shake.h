#pragma once
// Camera shakes played by preset name.
#include <map>
#include <string>
#include <vector>

#include "engine/camera/camera.h"

namespace ae {

struct ShakePreset {
    Vec2 strength{0.3f, 0.3f};  // largest offset in world units, per axis
    float duration = 0.3f;      // seconds of game time; the offset fades to 0 over it
    float vibrato = 20.f;       // oscillations per second
};

class CameraShake : public Behaviour {
public:
    // Starts with the built-in presets; a scene may change them or add its own.
    CameraShake();

    // The camera shaken; empty takes the Camera on this object when it wakes, else the main one.
    Ref<Camera> camera;
    std::map<std::string, ShakePreset> presets;

    // Plays a preset; an unknown name is logged and plays nothing (false).
    bool Shake(const std::string& presetName);
    void Shake(const ShakePreset& preset);
    void StopShaking();
    bool isShaking() const { return !active_.empty(); }
    Vec2 offset() const { return offset_; }
    // One camera-phase update: shakes add up, each fading out over its duration.
    void Step(float dt);

    // "AttackHit", "SkillHit", "Transform", "Skill3Buff", "OrbLaunch".
    static const std::map<std::string, ShakePreset>& BuiltInPresets();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Active {
        ShakePreset preset;
        float elapsed;
        float phaseX, phaseY;
    };
    std::vector<Active> active_;
    Vec2 offset_{0, 0};
    std::uint32_t played_ = 0;
};

}  // namespace ae
