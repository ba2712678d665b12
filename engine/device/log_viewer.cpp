/*
 * Draws the tail of the recent log as an overlay that is registered while the component is
 * enabled. VisibleLines and DrawOverlay both go through Format, so the lines reported are built
 * the same way as the lines drawn.
 */
#include "engine/device/log_viewer.h"

#include <cstdio>

#include "engine/core/log.h"

namespace ae {

void LogViewer::OnEnable() { World::Current().Module<RenderRegistry>().AddOverlay(this); }

void LogViewer::OnDisable() {
    if (auto* r = World::Current().FindModule<RenderRegistry>()) r->RemoveOverlay(this);
}

namespace {
const char* Tag(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}
}  // namespace

std::vector<std::string> LogViewer::VisibleLines() const { return Format(Log::Recent()); }

std::vector<std::string> LogViewer::Format(const std::vector<LogEntry>& recent) const {
    // A negative count must not reach the cast: it would become a huge size and show the whole
    // log.
    std::size_t n = lines > 0 ? static_cast<std::size_t>(lines) : 0;
    // With 20 entries and 14 lines this starts at 6. With 5 entries it starts at 0, where a plain
    // unsigned subtraction would wrap.
    std::size_t from = recent.size() > n ? recent.size() - n : 0;
    std::vector<std::string> out;
    for (std::size_t i = from; i < recent.size(); ++i) {
        char head[32];
        std::snprintf(head, sizeof head, "%8.2f %s ", recent[i].time, Tag(recent[i].level));
        std::string text = recent[i].text;
        // Each entry must stay on one row, since DrawOverlay steps down one line height per entry.
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        if (text.size() > 150) text = text.substr(0, 147) + "...";
        out.push_back(head + text);
    }
    return out;
}

namespace {
constexpr float kLineH = 18, kPad = 8, kMargin = 8;
// The box's share of the screen's width: the middle column, where centred panels have their
// buttons (Close, Claim...), stays uncovered.
constexpr float kWidthShare = 0.36f;
}  // namespace

Rect LogViewer::Box() const {
    // The height follows from the line setting, not from how many entries exist: 14 lines give 16
    // + 252 = 268.
    float h = kPad * 2 + kLineH * static_cast<float>(std::max(1, lines));
    return {kMargin, Renderer::kVirtualHeight - h - kMargin, Renderer::kVirtualWidth * kWidthShare, h};
}

void LogViewer::DrawOverlay(Renderer& r) {
    auto recent = Log::Recent();
    auto shown = Format(recent);
    const float pad = kPad, lineH = kLineH;
    const Rect box = Box();
    r.FillRect(box, Color(0, 0, 0, 0.6f));
    r.PushClip(box);
    float y = box.y + pad;
    // Format keeps the last entries one for one, so this offset pairs each text with its own
    // level.
    std::size_t first = recent.size() - shown.size();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        LogLevel lv = recent[first + i].level;
        Color c = lv == LogLevel::Error ? Color::RGB(255, 110, 110)
                  : lv == LogLevel::Warn ? Color::RGB(255, 210, 110)
                                         : Color::RGB(220, 220, 220);
        r.DrawText(shown[i], {box.x + pad, y}, 14, c);
        y += lineH;
    }
    r.PopClip();
}

}  // namespace ae
