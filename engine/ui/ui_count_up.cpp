/*
 * A coroutine that advances a referenced int once a frame and reports each step to an optional
 * callback.
 */
#include "engine/ui/ui_count_up.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace ae {

Routine CountUpRoutine(int& value, int target, float maxTime, std::function<void(int)> show) {
    const int start = value;
    float timer = 0;
    while (maxTime > timer) {
        const double t = std::clamp(static_cast<double>(timer), 0.0, 1.0);
        // Start 10, target 0 and t 0.25 make 7.5, stored as 7.
        value = static_cast<int>(std::trunc(start + (static_cast<double>(target) - start) * t));
        if (show) show(value);
        timer += Time::deltaTime();
        co_await NextFrame();
    }
    value = target;
    if (show) show(value);
}

}  // namespace ae
