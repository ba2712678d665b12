#pragma once
// An after-image trail behind the skeleton on the same object: while enabled it snapshots the
// posed shapes every interval; each snapshot stays where it was taken, tinted, and fades over
// its lifetime (also after the trail is switched off).
#include "engine/anim/animation_system.h"

namespace ae {

class AfterImage : public Cloneable<AfterImage>, public AnimatedComponent {
public:
    float interval = 0.045f;                       // seconds of animation time between snapshots
    float lifetime = 0.24f;                        // seconds a snapshot takes to fade out
    Color tint = Color::RGB(150, 210, 255, 150);   // colour mixed in; alpha is the starting opacity
    float tintStrength = 0.7f;                     // 0 keeps the shapes' colours, 1 a flat tint
    int maxSnapshots = 8;

    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float dt) override;

private:
    float timer_ = 0;
};

}  // namespace ae
