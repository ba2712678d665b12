/*
 * Gives UI tests a world they can step frame by frame and a renderer that turns draw calls into
 * plain records. Drawing calls append to one list in call order, so a test can check both what was
 * drawn and in which sequence, while the clip depth returns to zero when pushes and pops balance.
 * The fixture resets the raw input, which is static, before and after each test so that no state
 * leaks between them.
 */
#pragma once
// Shared by the UI tests: a world with a fresh input state, and a renderer that records draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/raw_input.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/ui.h"

namespace uitest {

struct DrawOp {
    std::string kind;
    ae::Rect rect;
    ae::Color color;
    std::string text;
};

class RecordingRenderer : public ae::NullRenderer {
public:
    std::vector<DrawOp> ops;
    int clipDepth = 0;
    void FillRect(const ae::Rect& r, ae::Color c) override { ops.push_back({"rect", r, c, ""}); }
    void FillCircle(ae::Vec2 p, float radius, ae::Color c) override {
        // Stored as its bounding box: centre (10, 10) with radius 3 gives {7, 7, 6, 6}.
        ops.push_back({"circle", {p.x - radius, p.y - radius, 2 * radius, 2 * radius}, c, ""});
    }
    void FillPolygon(const std::vector<ae::Vec2>& pts, ae::Color c) override {
        // Starts inside out so that the first point sets both corners; an empty list would record
        // a negative size.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto p : pts) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        ops.push_back({"polygon", {x0, y0, x1 - x0, y1 - y0}, c, ""});
    }
    void DrawText(const std::string& t, ae::Vec2 pos, float size, ae::Color c, ae::TextAlign, bool) override {
        // The text isn't measured: width stays 0 and height holds the font size.
        ops.push_back({"text", {pos.x, pos.y, 0, size}, c, t});
    }
    void PushClip(const ae::Rect& r) override {
        ++clipDepth;
        ops.push_back({"clip", r, {}, ""});
    }
    void PopClip() override {
        --clipDepth;
        ops.push_back({"unclip", {}, {}, ""});
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& o : ops)
            if (o.kind == "text") out.push_back(o.text);
        return out;
    }
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override { ae::RawInput::Reset(); }
    void TearDown() override { ae::RawInput::Reset(); }
    ae::UIModule& module() { return world.Module<ae::UIModule>(); }
    void Frame() { world.Step(1.f / 60); }
    ae::World world;
};

}  // namespace uitest
