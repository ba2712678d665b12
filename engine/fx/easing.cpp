/*
 * Maps progress to an eased value with pure arithmetic and no stored state. EaseValue settles both
 * ends before choosing a formula, so curves that only come close to 0 or 1 still start and finish
 * exactly. The bounce curve is pieced together in a helper.
 */
#include "engine/fx/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace ae {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float EaseValue(Ease e, float t) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine: return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
        // Just above t = 0 this gives about 0.001, not 0, so the early return supplies the exact
        // start.
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float s = 2 * t;
                return 0.5f * s * s * ((kBackInOut + 1) * s - kBackInOut);
            }
            float s = 2 * t - 2;
            return 0.5f * (s * s * ((kBackInOut + 1) * s + kBackInOut) + 2);
        }
        case Ease::OutElastic: {
            // One swing lasts 0.3 of the progress, since 10 * 0.3 * c is a full turn.
            constexpr float c = 2 * kPi / 3;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::OutBounce: return Bounce(t);
    }
    return t;
}

}  // namespace ae
