/*
 * Scales its object once at start by the first aspect threshold exceeded, leaving the scale alone
 * when none is.
 */
#include "services/auto_scale.h"

#include "engine/core/log.h"
#include "engine/device/screen.h"

void AutoScale::Init() {
    float aspect = static_cast<float>(ae::Screen::width()) / static_cast<float>(ae::Screen::height());
    for (std::size_t i = 0; i < screenRatios.size(); ++i) {
        // Thresholds must descend: with 2.0 then 1.7, an aspect of 1.78 takes scales[1].
        if (aspect > screenRatios[i]) {
            if (i >= scales.size()) {
                ae::Log::Warn(ae::Str("AutoScale on ", gameObject()->name, ": no scale for threshold ", i));
                return;
            }
            transform()->localScale = scales[i];
            return;
        }
    }
}
