/*
 * Breaks text into lines and draws them as a block placed by the two alignments. DrawGraphic
 * scales the font first and wraps at that scaled size, so the breaks match what is drawn.
 */
#include "engine/ui/ui_label.h"

namespace ae {

std::vector<std::string> UILabel::Lines(Renderer& r, const std::string& text, float size, bool bold,
                                        float maxWidth) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || r.MeasureText(para, size, bold).x <= maxWidth) {
            out.push_back(para);
        } else {
            // Greedy: as many words as fit; a word wider than the line stands alone.
            std::string line;
            std::size_t i = 0;
            while (i <= para.size()) {
                std::size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                // If "aa bb" fits and "aa bb cc" does not, "aa bb" is pushed and "cc" starts the
                // next line. The empty check accepts an overlong word without pushing a blank line
                // before it.
                if (!line.empty() && r.MeasureText(candidate, size, bold).x > maxWidth) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void UILabel::DrawGraphic(Renderer& r, const UIDrawArgs& a) {
    if (text.empty()) return;
    Color c = color;
    c.a *= a.alpha;
    if (c.a <= 0) return;
    float size = fontSize * a.scale;
    if (size < 1) return;
    const Rect& rc = a.rect;
    auto lines = Lines(r, text, size, bold, wrap ? rc.w : 0.f);
    // One height serves the whole block, whichever letters a line holds, so the spacing stays
    // even.
    float lineH = r.MeasureText("Ag", size, bold).y;
    float total = lineH * static_cast<float>(lines.size());
    // For Middle, three lines of 20 in a height of 100 start 20 below the top. Unless aligned to
    // Top, a block taller than the rectangle starts above it.
    float y = valign == VAlign::Top ? rc.y : valign == VAlign::Bottom ? rc.y + rc.h - total : rc.y + (rc.h - total) * 0.5f;
    float x = align == TextAlign::Left ? rc.x : align == TextAlign::Right ? rc.x + rc.w : rc.x + rc.w * 0.5f;
    for (const auto& line : lines) {
        if (!line.empty()) r.DrawText(line, {x, y}, size, c, align, bold);
        // Advances for empty lines too, which keeps the gap left by a double line break.
        y += lineH;
    }
}

}  // namespace ae
