/*
 * Draws a smoothed frame time as text while the component is enabled: Update feeds the average,
 * and DrawOverlay formats and places it.
 */
#include "services/qb_fps.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/device/screen.h"

// Each frame closes a tenth of the gap to the newest frame time, so single spikes are damped.
// Unscaled time keeps the reading true when the game's time scale changes.
void QB_FPS::Update() { deltaTime += (ae::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void QB_FPS::OnEnable() { ae::World::Current().Module<ae::RenderRegistry>().AddOverlay(this); }

void QB_FPS::OnDisable() {
    if (auto* r = ae::World::Current().FindModule<ae::RenderRegistry>()) r->RemoveOverlay(this);
}

std::string QB_FPS::Text(float dt) {
    char buf[64];
    // A dt of 0.02 gives "20.0 ms (50 fps)"; zero or less takes the other branch, which avoids the
    // division.
    double ms = dt * 1000.0;
    if (dt > 0) {
        // Halves round away from zero.
        std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", std::round(ms * 10) / 10, std::round(1.0 / dt));
    } else {
        std::snprintf(buf, sizeof buf, "%.1f ms (\u221e fps)", ms);
    }
    return buf;
}

void QB_FPS::DrawOverlay(ae::Renderer& r) {
    const int w = ae::Screen::width(), h = ae::Screen::height();
    // Screen pixels onto the virtual screen.
    const float sx = ae::Renderer::kVirtualWidth / static_cast<float>(w);
    const float sy = ae::Renderer::kVirtualHeight / static_cast<float>(h);
    ae::Rect rect{0, 0, static_cast<float>(w) * sx, static_cast<float>(h * 2 / 100) * sy};
    // Integer division drops the fraction: a height of 1080 gives 32 pixels before scaling.
    float size = static_cast<float>(h * 3 / 100) * sy;
    r.DrawText(Text(deltaTime), {rect.x, rect.y}, size, ae::Color(1, 1, 1, 1), ae::TextAlign::Left);
}
