/*
 * Looks up the current world again on each call, so creating or destroying a world changes which
 * clock is read and set.
 */
#pragma once
// Time of the current world.
#include "engine/core/world.h"

namespace ae {

struct Time {
    static float deltaTime() {
        // During a fixed step this gives the step length, so movement code can use the same call
        // in Update and FixedUpdate.
        auto& t = World::Current().time;
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    }
    static float unscaledDeltaTime() { return World::Current().time.unscaledDeltaTime; }
    static float time() { return static_cast<float>(World::Current().time.time); }
    static float unscaledTime() { return static_cast<float>(World::Current().time.unscaledTime); }
    static float timeScale() { return World::Current().time.timeScale; }
    // A negative scale becomes 0, which stops scaled time instead of reversing it.
    static void SetTimeScale(float s) { World::Current().time.timeScale = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return World::Current().time.fixedDeltaTime; }
    static std::uint64_t frameCount() { return World::Current().time.frameCount; }
    static int targetFrameRate() { return World::Current().time.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { World::Current().time.targetFrameRate = fps; }
};

}  // namespace ae
