#pragma once
// The developer's on-screen log viewer: the newest lines of the engine log over the game, in the
// bottom-left corner and clear of the screen's middle, where panels keep their buttons. Shown
// while its scene object is active; taps go through it.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace ae {

class LogViewer : public Behaviour, public Overlay {
public:
    static constexpr float kDepth = 900.f;
    int lines = 14;

    void OnEnable() override;
    void OnDisable() override;
    float OverlayDepth() const override { return kDepth; }
    bool OverlayActive() const override { return isActiveAndEnabled(); }
    void DrawOverlay(Renderer& r) override;
    // The lines it shows, oldest first.
    std::vector<std::string> VisibleLines() const;
    // Where it draws, in virtual-screen pixels.
    Rect Box() const;

private:
    std::vector<std::string> Format(const std::vector<LogEntry>& recent) const;
};

}  // namespace ae
