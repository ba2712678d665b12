#pragma once
// Easing curves for tweens: each maps progress t in [0, 1] to an eased value, 0 at 0 and 1 at 1.
namespace ae {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// The easing a tween gets when none is given.
constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1]; the result is exactly 0 at 0 and exactly 1 at 1 (Back, Elastic and
// Bounce overshoot in between).
float EaseValue(Ease e, float t);

}  // namespace ae
