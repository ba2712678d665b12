#pragma once
// A number counting to a new value over a time, one step a frame: the first frame shows the
// start value, each frame after it start + (target - start) * t truncated toward zero (t the
// seconds elapsed, at most 1), and the count ends exactly on the target. Run it on the
// component that owns value, so that it ends with it.
//
//   StartCoroutine(ae::CountUpRoutine(curCoins, coins, 1.f, [this](int v) { Show(v); }));
#include <functional>

#include "engine/core/routine.h"

namespace ae {

Routine CountUpRoutine(int& value, int target, float maxTime, std::function<void(int)> show);

}  // namespace ae
