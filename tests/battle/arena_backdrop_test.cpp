// The arena backdrop: built once and kept, the same picture whatever was seen before, nothing
// drawn off the screen or under the ground, and nothing built for a headless renderer.
#include "battle/scene/arena_backdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/null_renderer.h"

namespace {

using namespace ae;

// Writes down every piece drawn (its kind, bounds and colour) and checks it against the clip.
class PieceRenderer : public NullRenderer {
public:
    struct Piece {
        Rect bounds;
        Color color;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> pieces;
    std::vector<std::string> misplaced;  // pieces that lie wholly outside the clip

    bool headless() const override { return false; }
    void FillRect(const Rect& r, Color c) override { Add(r, c, "rect"); }
    void FillCircle(Vec2 p, float radius, Color c) override {
        Add({p.x - radius, p.y - radius, 2 * radius, 2 * radius}, c, "circle");
    }
    void FillTriangles(const std::vector<Vec2>& pts, const std::vector<Color>& colors) override {
        for (std::size_t i = 0; i + 2 < pts.size(); i += 3) {
            float x0 = std::min({pts[i].x, pts[i + 1].x, pts[i + 2].x}), x1 = std::max({pts[i].x, pts[i + 1].x, pts[i + 2].x});
            float y0 = std::min({pts[i].y, pts[i + 1].y, pts[i + 2].y}), y1 = std::max({pts[i].y, pts[i + 1].y, pts[i + 2].y});
            Add({x0, y0, x1 - x0, y1 - y0}, colors.size() >= pts.size() ? colors[i] : colors[0], "triangle");
        }
    }
    void PushClip(const Rect& r) override {
        Rect c = clips.back();
        float x0 = std::max(c.x, r.x), y0 = std::max(c.y, r.y);
        clips.push_back({x0, y0, std::min(c.x + c.w, r.x + r.w) - x0, std::min(c.y + c.h, r.y + r.h) - y0});
    }
    void PopClip() override { clips.pop_back(); }

private:
    void Add(const Rect& b, Color c, const char* kind) {
        pieces.push_back({b, c});
        const Rect& k = clips.back();
        if (b.x > k.x + k.w || b.x + b.w < k.x || b.y > k.y + k.h || b.y + b.h < k.y)
            misplaced.push_back(std::string(kind) + " at " + std::to_string(b.x) + "," + std::to_string(b.y));
    }
    std::vector<Rect> clips{{0, 0, 1280, 720}};
};

CameraView View(Vec2 centre, float size = 8.f) {
    CameraView v;
    v.center = centre;
    v.orthoSize = size;
    return v;
}

class ArenaBackdropTest : public ::testing::TestWithParam<int> {
protected:
    ArenaBackdrop* Make() {
        auto* b = GameObject::Create("Arena")->AddComponent<ArenaBackdrop>();
        b->theme = GetParam();
        return b;
    }
    std::vector<PieceRenderer::Piece> Draw(ArenaBackdrop* b, const CameraView& v) {
        PieceRenderer r;
        b->Draw(r, v);
        EXPECT_TRUE(r.misplaced.empty()) << r.misplaced.size() << " pieces off the screen, first: " << r.misplaced[0];
        EXPECT_FALSE(r.pieces.empty());
        return r.pieces;
    }
    World world;
};

TEST_P(ArenaBackdropTest, HeadlessBuildsAndDrawsNothing) {
    ArenaBackdrop* b = Make();
    NullRenderer r;
    b->Draw(r, View({0, 6}));
    EXPECT_EQ(b->builtPieces(), 0u);
    EXPECT_EQ(r.drawCalls(), 0u);
}

TEST_P(ArenaBackdropTest, BuiltOnceAndTheSamePictureWhateverWasSeenBefore) {
    const CameraView home = View({0, 6}), closeUp = View({4, 3}, 5);
    const CameraView travel[] = {View({-30, 6}), View({30, 6}), View({0, 26}), closeUp};
    ArenaBackdrop* fresh = Make();
    std::vector<PieceRenderer::Piece> first = Draw(fresh, home);
    std::size_t built = fresh->builtPieces();
    EXPECT_GT(built, 0u);
    EXPECT_EQ(Draw(fresh, home), first);
    EXPECT_EQ(fresh->builtPieces(), built) << "a view seen before builds nothing";

    // Another backdrop that has seen other views first draws the same picture of the first one.
    ArenaBackdrop* travelled = Make();
    for (const CameraView& v : travel) Draw(travelled, v);
    std::size_t afterTravel = travelled->builtPieces();
    EXPECT_GT(afterTravel, built) << "new ground comes into view";
    EXPECT_EQ(Draw(travelled, home), first);
    EXPECT_EQ(Draw(travelled, closeUp), Draw(Make(), closeUp));
    EXPECT_EQ(travelled->builtPieces(), afterTravel);
}

TEST_P(ArenaBackdropTest, AViewOfOnlyGroundDrawsOnlyGround) {
    // The camera below the ground's pattern: the sky and the bands are hidden and not drawn.
    ArenaBackdrop* b = Make();
    PieceRenderer r;
    b->Draw(r, View({0, -ArenaBackdrop::kGroundDepth - 10}));
    EXPECT_TRUE(r.misplaced.empty());
    EXPECT_LE(r.pieces.size(), 2u) << "the ground's two quads, not " << r.pieces.size() << " pieces";
}

TEST_P(ArenaBackdropTest, TheGroundIsPaintedDownToTheBottomOfAWideView) {
    // A view 42.4 units high whose bottom is the ground's pattern's depth: opaque ground from its
    // top to the screen's bottom, and the pattern's small pieces in the view's lowest quarter too.
    const float size = 21.2f;
    std::vector<PieceRenderer::Piece> pieces = Draw(Make(), View({0, size - ArenaBackdrop::kGroundDepth}, size));
    bool filled = false;
    int low = 0;
    for (const PieceRenderer::Piece& p : pieces) {
        if (p.color.a >= 1 && p.bounds.x <= 0 && p.bounds.x + p.bounds.w >= 1280 && p.bounds.y + p.bounds.h >= 720) filled = true;
        if (p.bounds.w < 100 && p.bounds.y > 720 * 0.75f) ++low;
    }
    EXPECT_TRUE(filled) << "nothing opaque reaches the screen's bottom";
    EXPECT_GT(low, 3) << "the ground's pattern stops above the view's lowest quarter";
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ArenaBackdropTest, ::testing::Range(0, ArenaBackdrop::ThemeCount()),
                         [](const auto& info) {
                             std::string n = ArenaBackdrop::ThemeName(info.param);
                             n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
                             return n;
                         });

}  // namespace
