// The SDL renderer in SDL's offscreen video driver: frames drawn straight into the window,
// letterboxed, read back for screenshots, and counted; text and kept pictures from its atlas;
// clips that end a batch only where they matter.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/render/geometry.h"
#include "engine/render/sdl_renderer.h"
#include "png_reader.h"

namespace {

using namespace ae;

// Draws real frames in an offscreen window and checks them in two ways: by the pixels of a
// screenshot and by the counts the renderer keeps for a frame. A test opens a window, draws
// between BeginFrame and EndFrame, and calls CaptureNextFrame before EndFrame when it wants
// pixels; Shot then saves the kept frame as a PNG and decodes it. Fill counts need CountFrames
// switched on first. Cached rasters and pictures outlive a frame, so several tests depend on the
// order in which their frames are drawn.
class SdlRendererTest : public ::testing::Test {
protected:
    // SDL picks the driver when its video part starts, so the hint has to be in place before Open
    // creates a window.
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }
    void TearDown() override {
        // The renderer goes first: its window and textures belong to SDL and must be released
        // before SDL_Quit.
        renderer.reset();
        SDL_Quit();
        std::filesystem::remove(shot);
    }
    void Open(int w, int h) {
        SdlRenderer::Options o;
        o.width = w;
        o.height = h;
        renderer = SdlRenderer::Create(o);
        ASSERT_TRUE(renderer) << "no offscreen window: " << SDL_GetError();
    }
    pngtest::Decoded Shot() {
        EXPECT_TRUE(renderer->SaveScreenshot(shot.string()));
        std::ifstream in(shot, std::ios::binary);
        return pngtest::Decode({std::istreambuf_iterator<char>(in), {}});
    }
    // The RGB of a screenshot pixel.
    static std::vector<int> At(const pngtest::Decoded& d, int x, int y) {
        // Decoded rows are packed at three bytes a pixel: (10, 10) in a picture 1280 wide starts
        // at byte (10 x 1280 + 10) x 3 = 38430. The caller keeps x and y inside the picture.
        std::size_t i = (static_cast<std::size_t>(y) * d.w + static_cast<std::size_t>(x)) * 3;
        return {d.rgb[i], d.rgb[i + 1], d.rgb[i + 2]};
    }

    std::unique_ptr<SdlRenderer> renderer;
    // One file per test and process: ctest runs the cases side by side.
    std::filesystem::path shot =
        std::filesystem::temp_directory_path() /
        ("ae_sdl_renderer_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()) + ".png");
};

TEST_F(SdlRendererTest, ScreenshotIsTheCapturedFrameReadBackFromTheWindow) {
    Open(1280, 720);
    EXPECT_FALSE(renderer->SaveScreenshot(shot.string())) << "no frame drawn yet";
    renderer->BeginFrame(Color::RGB(0, 0, 255));
    renderer->EndFrame();
    EXPECT_FALSE(renderer->SaveScreenshot(shot.string())) << "a frame that was not kept";

    renderer->BeginFrame(Color::RGB(0, 0, 255));
    renderer->FillRect({100, 100, 200, 100}, Color::RGB(255, 0, 0));
    renderer->FillRect({100, 100, 100, 100}, Color::RGB(0, 255, 0, 128));  // blended over the red
    renderer->FillCircle({600, 300}, 40, Color::White());                  // a textured disc...
    renderer->FillRect({590, 290, 20, 20}, Color::RGB(0, 0, 0));           // ...under a later rect
    // Called inside a frame, it keeps that same frame, the one the next EndFrame closes.
    renderer->CaptureNextFrame();
    renderer->EndFrame();
    renderer->BeginFrame(Color::Black());  // later frames leave the kept one alone
    renderer->EndFrame();
    pngtest::Decoded d = Shot();
    ASSERT_EQ(d.w, 1280u);
    ASSERT_EQ(d.h, 720u);
    EXPECT_EQ(At(d, 10, 10), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(At(d, 250, 150), (std::vector<int>{255, 0, 0}));
    std::vector<int> mixed = At(d, 150, 150);
    // Alpha 128 is 128/255, about 0.502, so red falls to 255 x 0.498 = 127 and green rises to 128.
    EXPECT_NEAR(mixed[0], 127, 2);
    EXPECT_NEAR(mixed[1], 128, 2);
    EXPECT_EQ(At(d, 600, 300), (std::vector<int>{0, 0, 0})) << "pieces keep their order across batches";
    // This point is 25 above the centre: inside the disc's radius of 40 but clear of the black
    // square, which starts at y = 290.
    EXPECT_EQ(At(d, 600, 275), (std::vector<int>{255, 255, 255}));
}

struct BoxCase {
    int w, h;
    Vec2 click, expected;  // a window point and where it lands on the virtual screen
    Vec2 shotSize;         // the screenshot is the letterboxed area at the window's resolution
};

TEST_F(SdlRendererTest, LetterboxKeepsSixteenByNineWithBars) {
    // A window 2000 x 720 fits a 1280 x 720 picture and leaves (2000 - 1280) / 2 = 360 on each
    // side. One of 640 x 480 fits 640 x 360 with bars of 60, at half size, so the click (320, 240)
    // becomes (320 x 2, (240 - 60) x 2) = (640, 360).
    const BoxCase cases[] = {
        {1280, 720, {0, 0}, {0, 0}, {1280, 720}},
        {2000, 720, {360, 0}, {0, 0}, {1280, 720}},     // bars left and right
        {2000, 720, {1000, 360}, {640, 360}, {1280, 720}},
        {640, 480, {320, 240}, {640, 360}, {640, 360}},  // bars top and bottom, half size
        {640, 480, {0, 60}, {0, 0}, {640, 360}},
    };
    for (const auto& c : cases) {
        Open(c.w, c.h);
        renderer->BeginFrame(Color::RGB(200, 0, 0));
        renderer->CaptureNextFrame();
        renderer->EndFrame();
        Vec2 v = renderer->WindowToVirtual(c.click);
        EXPECT_NEAR(v.x, c.expected.x, 1.f) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.expected.y, 1.f) << c.w << "x" << c.h;
        pngtest::Decoded d = Shot();
        EXPECT_EQ((Vec2{static_cast<float>(d.w), static_cast<float>(d.h)}), c.shotSize) << c.w << "x" << c.h;
        if (d.w > 0) { EXPECT_EQ(At(d, 0, 0), (std::vector<int>{200, 0, 0})) << "the clear fills the screen, not the bars"; }
        // Released before the next case opens its window; the assignment in Open would otherwise
        // create the new renderer while the old one is still alive.
        renderer.reset();
    }
}

TEST_F(SdlRendererTest, CountsWhatAFrameSends) {
    Open(1280, 720);
    renderer->CountFrames(true);
    renderer->BeginFrame(Color::Black());
    renderer->FillRect({0, 0, 1280, 720}, Color::RGB(10, 10, 10));                     // one screen, opaque
    renderer->FillTriangles({{0, 0}, {1280, 0}, {0, 720}}, {Color::RGB(0, 0, 0, 100)});  // half, blended
    renderer->FillTriangles({{2000, 0}, {2100, 0}, {2000, 100}}, {Color::RGB(0, 0, 0, 50)});  // off the screen
    renderer->FillRect({0, 0, 10, 10}, Color::RGB(0, 0, 0, 50));  // joins the blended pieces
    renderer->PushClip({0, 0, 640, 720});
    renderer->FillRect({0, 0, 1280, 720}, Color::RGB(0, 0, 0, 10));  // only the clipped half
    renderer->PopClip();
    renderer->EndFrame();
    const SdlRenderer::FrameStats& f = renderer->lastFrame();
    // The triangle off the screen still counts as a piece with three vertices, though it adds
    // nothing to the fill.
    EXPECT_EQ(f.pieces, 5);
    EXPECT_EQ(f.geometryCalls, 3) << "the opaque rect; the blended pieces; the clipped rect";
    EXPECT_EQ(f.vertices, 4 + 3 + 3 + 4 + 4);
    EXPECT_NEAR(f.opaqueFill, 1.0, 1e-6);
    // Fill is measured in screens. The big triangle and the clipped rect give 0.5 each, and the
    // small rect adds its 10 x 10 pixels; without regard to its clip the last rect would add a
    // whole screen.
    EXPECT_NEAR(f.blendedFill, 1.0 + 100.0 / (1280 * 720), 1e-6);

    renderer->CountFrames(false);
    renderer->BeginFrame(Color::Black());
    renderer->FillRect({0, 0, 10, 10}, Color::White());
    renderer->EndFrame();
    EXPECT_EQ(renderer->lastFrame().fill(), 0.0) << "nothing is counted once counting stops";
}

// ---- rig parts from cached rasters

// A rounded part in its own frame: a unit-ish capsule outline, counter-clockwise.
std::vector<Vec2> Part(float length, float radius) {
    std::vector<Vec2> pts;
    // Two half circles of 13 points each, one round (length, 0) and one round the origin. Both
    // ends of each arc are included, so the straight sides come from joining the arcs: Part(1,
    // 0.3) goes from (1, 0.3) straight to (0, 0.3).
    for (int i = 0; i <= 12; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / 12.f;
        pts.push_back({length + std::cos(a) * radius, std::sin(a) * radius});
    }
    for (int i = 0; i <= 12; ++i) {
        float a = kPi / 2 + kPi * static_cast<float>(i) / 12.f;
        pts.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return pts;
}

std::vector<Vec2> Placed(const std::vector<Vec2>& pts, const Affine& m) {
    std::vector<Vec2> out;
    // FillShape takes the points already placed as well as the transform that placed them, so the
    // two must come from the same m.
    for (Vec2 p : pts) out.push_back(m.Apply(p));
    return out;
}

TEST_F(SdlRendererTest, RigPartsAreQuadsFromOneTextureRasterizedOncePerSize) {
    Open(1280, 720);
    const std::vector<Vec2> parts[3] = {Part(1, 0.3f), Part(0.6f, 0.2f), Part(2, 0.4f)};
    auto frame = [&](float degrees, float scale) {
        renderer->BeginFrame(Color::Black());
        for (int k = 0; k < 12; ++k) {
            const auto& pts = parts[k % 3];
            // Each part gets its own angle, 20 degrees on from the last, so one frame already
            // draws an outline at several rotations. The negative y scale mirrors the part as
            // well.
            Affine m = Affine::TRS({100.f + 90.f * static_cast<float>(k), 300}, degrees + 20.f * static_cast<float>(k),
                                   {scale, -scale});
            // The key is made from the points before they are placed. Made from the placed points,
            // it would change with each move or turn, and no raster would be found again.
            renderer->FillShape(OutlineKey(pts), Placed(pts, m), m, Color::RGB(200, 120, 60));
        }
        renderer->EndFrame();
        // The lambda returns a copy of the counts, so f keeps its values when later frames are
        // drawn.
        return renderer->lastFrame();
    };
    renderer->CountFrames(true);
    // The calls to frame build on each other: the first fills the cache at scale 40, and the later
    // ones show which changes of angle and size can still use what it left.
    SdlRenderer::FrameStats f = frame(0, 40);
    EXPECT_EQ(f.pieces, 12);
    EXPECT_EQ(f.triangles, 24) << "two triangles a part";
    EXPECT_EQ(f.geometryCalls, 1) << "every part from the same texture";
    EXPECT_EQ(f.shapesRasterized, 3) << "each outline once";
    EXPECT_EQ(frame(35, 40).shapesRasterized, 0) << "turned, the same rasters serve";
    EXPECT_EQ(frame(35, 43).shapesRasterized, 0) << "a little larger, still within the raster's size";
    EXPECT_EQ(frame(35, 80).shapesRasterized, 3) << "twice the size: new rasters";
    // Three outlines at two raster sizes: the larger rasters are kept beside the smaller ones.
    EXPECT_EQ(renderer->cachedShapes(), 6u);

    // Key 0 and outlines too large for the cache are tessellated as before.
    renderer->BeginFrame(Color::Black());
    renderer->FillShape(0, Placed(parts[0], Affine::TRS({300, 300}, 0, {40, 40})), Affine::TRS({300, 300}, 0, {40, 40}),
                        Color::White());
    // At this scale the part is (2 + 2 x 0.4) x 600 = 1680 pixels long, wider than the window.
    Affine huge = Affine::TRS({640, 360}, 0, {600, 600});
    renderer->FillShape(OutlineKey(parts[2]), Placed(parts[2], huge), huge, Color::White());
    renderer->EndFrame();
    // Two quads would make exactly 4 triangles, so more than 4 shows that the outlines themselves
    // were cut into triangles.
    EXPECT_GT(renderer->lastFrame().triangles, 4);
    EXPECT_EQ(renderer->lastFrame().shapesRasterized, 0);
}

TEST_F(SdlRendererTest, ARigPartLooksLikeThePolygonItStandsFor) {
    Open(1280, 720);
    const std::vector<Vec2> pts = Part(1.2f, 0.5f);
    const Color fill = Color::RGB(240, 200, 40), back = Color::RGB(20, 30, 90);
    // The same part at the same angle and size, 500 pixels apart: the left one comes from the
    // cached raster, the right one from the polygon. A whole-pixel distance lets the two be
    // compared pixel by pixel.
    Affine left = Affine::TRS({200, 300}, 25, {60, -60}), right = Affine::TRS({700, 300}, 25, {60, -60});
    renderer->BeginFrame(back);
    renderer->FillShape(OutlineKey(pts), Placed(pts, left), left, fill);
    renderer->FillPolygon(Placed(pts, right), fill);
    renderer->CaptureNextFrame();
    renderer->EndFrame();
    pngtest::Decoded d = Shot();
    ASSERT_EQ(d.w, 1280u);
    int worst = 0, edgePixels = 0;
    for (int y = 200; y < 420; ++y)
        for (int x = 120; x < 400; ++x) {
            std::vector<int> a = At(d, x, y), b = At(d, x + 500, y);
            int diff = 0;
            // The difference of two pixels is that of their worst channel, so an error in one
            // channel is not averaged away.
            for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(a[c] - b[c]));
            worst = std::max(worst, diff);
            // Red is 20 in the background and 240 in the fill, so a value other than these two
            // marks a blended pixel.
            if (a[0] != 20 && a[0] != 240) ++edgePixels;
        }
    // Fill and background are 220 apart in red, so a pixel that is filled on one side and empty on
    // the other would fail.
    EXPECT_LE(worst, 96) << "at most a soft edge pixel apart";
    EXPECT_GT(edgePixels, 100) << "the outline is smoothed where it meets the background";
    // In the part's own frame the capsule is 0.5 to each side of its axis. The three points lie on
    // the axis, 0.1 past the side, which is 6 pixels at scale 60, and right on the side.
    Vec2 inside = left.Apply({0.6f, 0}), outside = left.Apply({0.6f, 0.6f}), edge = left.Apply({0.6f, 0.5f});
    EXPECT_EQ(At(d, static_cast<int>(inside.x), static_cast<int>(inside.y)), (std::vector<int>{240, 200, 40}));
    EXPECT_EQ(At(d, static_cast<int>(outside.x), static_cast<int>(outside.y)), (std::vector<int>{20, 30, 90}));
    std::vector<int> mixed = At(d, static_cast<int>(edge.x), static_cast<int>(edge.y));
    EXPECT_GT(mixed[0], 20);
    EXPECT_LT(mixed[0], 240) << "the edge pixel is a mix";
}

TEST_F(SdlRendererTest, ARingIsOneQuadWithItsHoleLeftOpen) {
    Open(1280, 720);
    renderer->CountFrames(true);
    renderer->BeginFrame(Color::RGB(0, 0, 80));
    renderer->DrawCircle({300, 300}, 50, Color::White(), 6);
    renderer->DrawCircle({500, 300}, 50, Color::White(), 6);  // the same ring: the same raster
    renderer->CaptureNextFrame();
    renderer->EndFrame();
    const SdlRenderer::FrameStats& f = renderer->lastFrame();
    // Two triangles for each of the two rings; the hole lies in the raster and needs no geometry
    // of its own.
    EXPECT_EQ(f.triangles, 4);
    EXPECT_EQ(f.shapesRasterized, 1);
    pngtest::Decoded d = Shot();
    for (int x : {300, 500}) {
        EXPECT_EQ(At(d, x, 300), (std::vector<int>{0, 0, 80})) << "the hole";
        EXPECT_EQ(At(d, x + 30, 300), (std::vector<int>{0, 0, 80})) << "inside the ring";
        // The line is 6 wide about the radius of 50, so a distance of 50 is in the line, while 30
        // and 60 are well clear of it on either side.
        EXPECT_EQ(At(d, x + 50, 300), (std::vector<int>{255, 255, 255})) << "on the ring";
        EXPECT_EQ(At(d, x, 250), (std::vector<int>{255, 255, 255})) << "on the ring";
        EXPECT_EQ(At(d, x + 60, 300), (std::vector<int>{0, 0, 80})) << "outside";
    }
}

}  // namespace

namespace {

// A line of white text as the font itself renders it, over black: the expected grey of each pixel.
struct FontLine {
    int w = 0, h = 0;
    std::vector<int> grey;
};
// Gives the reference for the text test by rendering the whole line with SDL_ttf, without the
// atlas. TTF_OpenFont needs SDL_ttf to be started already, which is left to the caller.
FontLine RenderedByTheFont(const std::string& text, int size, bool bold) {
    FontLine out;
    TTF_Font* f = TTF_OpenFont(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               size);
    // A font that does not open gives a line of width 0, and the caller's check on the width then
    // stops the test before it compares nothing.
    if (!f) return out;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Converted to a known layout, so that alpha is sure to be in the top 8 bits of each pixel.
    // White text over black shows exactly its alpha as grey.
    SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (c) {
        out.w = c->w;
        out.h = c->h;
        // Rows are found by the pitch, since a surface's row may be longer than its width x 4
        // bytes; the grey values are then stored packed, w to a row.
        for (int y = 0; y < c->h; ++y)
            for (int x = 0; x < c->w; ++x)
                out.grey.push_back(static_cast<int>(
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch)[x] >> 24));
        SDL_FreeSurface(c);
    }
    if (s) SDL_FreeSurface(s);
    TTF_CloseFont(f);
    return out;
}

}  // namespace

TEST_F(SdlRendererTest, TextIsLaidOutFromTheAtlasAsTheFontRendersTheLine) {
    Open(1280, 720);
    ASSERT_TRUE(renderer->hasFont());
    struct Line {
        std::string text;
        int size;
        bool bold;
        TextAlign align;
        Vec2 pos;
    };
    // Sizes, weights and alignments differ, and the texts hold letter pairs that fonts often kern
    // and characters of two bytes, so a fault in spacing or decoding shifts pixels and shows.
    const Line lines[] = {
        {"Aura Duel: 1,234 coins", 24, false, TextAlign::Left, {40, 40}},
        {"AVATAR Wq jy. f(x) \xC3\xA9t\xC3\xA9", 18, true, TextAlign::Left, {40, 120}},
        {"PLAY", 40, true, TextAlign::Center, {640, 200}},
        {"watch 0/10", 14, true, TextAlign::Right, {1200, 300}},
        {"x", 11, false, TextAlign::Left, {40.4f, 400.6f}},  // drawn on whole pixels
    };
    renderer->CountFrames(true);
    renderer->BeginFrame(Color::Black());
    for (const Line& l : lines) renderer->DrawText(l.text, l.pos, static_cast<float>(l.size), Color::White(), l.align, l.bold);
    renderer->FillCircle({900, 600}, 20, Color::RGB(0, 0, 255));  // the discs share the texture
    renderer->CaptureNextFrame();
    renderer->EndFrame();
    const SdlRenderer::FrameStats& f = renderer->lastFrame();
    EXPECT_EQ(f.texts, 5);
    EXPECT_EQ(f.copies, 0) << "no text is copied on its own";
    EXPECT_EQ(f.geometryCalls, 1) << "every text and the circle in one call";
    EXPECT_GT(renderer->keptGlyphs(), 20u);

    pngtest::Decoded d = Shot();
    for (const Line& l : lines) {
        FontLine want = RenderedByTheFont(l.text, l.size, l.bold);
        ASSERT_GT(want.w, 0) << l.text;
        // The measured width has to match the font's own line, because centred and right-aligned
        // text is placed by it.
        EXPECT_EQ(renderer->MeasureText(l.text, static_cast<float>(l.size), l.bold).x, static_cast<float>(want.w));
        // The same start as the renderer should choose: half the width back for centred text, the
        // whole width for right-aligned. The result is then rounded, so (40.4, 400.6) starts at
        // (40, 401).
        float x = l.pos.x - (l.align == TextAlign::Center ? want.w * 0.5f : l.align == TextAlign::Right ? want.w : 0.f);
        int x0 = static_cast<int>(std::round(x)), y0 = static_cast<int>(std::round(l.pos.y));
        int worst = 0;
        for (int y = 0; y < want.h; ++y)
            for (int px = 0; px < want.w; ++px)
                worst = std::max(worst, std::abs(At(d, x0 + px, y0 + y)[1] -
                                                 want.grey[static_cast<std::size_t>(y * want.w + px)]));
        EXPECT_LE(worst, 2) << "\"" << l.text << "\" differs from the font's own rendering";
    }
}

TEST_F(SdlRendererTest, KeptPictureIsPaintedOncePerKeyAndSizeThenCopiedTinted) {
    Open(1280, 720);
    int paints = 0;
    Rect paintedInto;
    // Red with a green right half, a text over it; painted untinted.
    auto paint = [&](Renderer& r, const Rect& rc, Color tint) {
        ++paints;
        // Remembered so the test can tell that the callback gets a rectangle at the origin and not
        // the place on the screen.
        paintedInto = rc;
        r.FillRect(rc, Color(tint.r, 0, 0, tint.a));
        r.FillRect({rc.x + rc.w / 2, rc.y, rc.w / 2, rc.h}, Color(0, tint.g, 0, tint.a));
        r.DrawText("?", {rc.x + 2, rc.y + 2}, 12, tint);
    };
    renderer->CountFrames(true);
    for (int frame = 0; frame < 3; ++frame) {
        // The same two draws in three frames make six uses of one key and size, so a paint count
        // above 1 would mean the picture was not kept.
        renderer->BeginFrame(Color::Black());
        renderer->DrawPicture("card", {100, 100, 40, 30}, Color::White(), paint);
        renderer->DrawPicture("card", {300, 100.4f, 40, 30}, Color(0.5f, 0.5f, 0.5f, 1), paint);  // the same, tinted
        renderer->DrawText("label", {500, 100}, 16, Color::White());
        if (frame == 2) renderer->CaptureNextFrame();
        renderer->EndFrame();
    }
    EXPECT_EQ(paints, 1) << "one key, one size: painted once";
    EXPECT_EQ(paintedInto, (Rect{0, 0, 40, 30})) << "painted at its own origin";
    EXPECT_EQ(renderer->lastFrame().geometryCalls, 1) << "pictures and text in one call";
    EXPECT_EQ(renderer->keptPictures(), 1u);
    pngtest::Decoded d = Shot();
    // The first copy covers x 100 to 140 and changes colour at 120, so 110 is red and 135 green.
    // The row y = 125 is low enough to miss the text near the top.
    EXPECT_EQ(At(d, 110, 125), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(At(d, 135, 125), (std::vector<int>{0, 255, 0}));
    EXPECT_NEAR(At(d, 310, 125)[0], 128, 2) << "the tint multiplies the copy";
    EXPECT_NEAR(At(d, 335, 125)[1], 128, 2);
    EXPECT_EQ(At(d, 99, 125), (std::vector<int>{0, 0, 0})) << "nothing drawn past the picture";

    // A see-through picture (a shape's soft edge) blends as it would drawn directly.
    renderer->BeginFrame(Color::RGB(255, 0, 0));
    // Both draws use the key "veil" at 40 x 30, so the second is a tinted copy of the picture
    // painted for the first.
    renderer->DrawPicture("veil", {100, 100, 40, 30}, Color::White(),
                          [](Renderer& r, const Rect& rc, Color tint) { r.FillRect(rc, tint.WithAlpha(0.5f)); });
    renderer->DrawPicture("veil", {200, 100, 40, 30}, Color(0, 0, 1, 0.5f),
                          [](Renderer& r, const Rect& rc, Color tint) { r.FillRect(rc, tint.WithAlpha(0.5f)); });
    renderer->CaptureNextFrame();
    renderer->EndFrame();
    d = Shot();
    std::vector<int> veiled = At(d, 120, 115), tinted = At(d, 220, 115);
    EXPECT_NEAR(veiled[0], 255, 2);
    EXPECT_NEAR(veiled[1], 128, 2) << "half white over red";
    EXPECT_NEAR(veiled[2], 128, 2);
    // The picture's alpha of 0.5 times the tint's 0.5 gives 0.25: red keeps 255 x 0.75 = 191 and
    // blue gets 255 x 0.25 = 64. Multiplying the colour by alpha twice would leave blue too dark.
    EXPECT_NEAR(tinted[0], 191, 2) << "a quarter blue over red";
    EXPECT_NEAR(tinted[1], 0, 2);
    EXPECT_NEAR(tinted[2], 64, 2);

    renderer->BeginFrame(Color::Black());
    renderer->DrawPicture("card", {100, 100, 60, 30}, Color::White(), paint);  // another size
    renderer->DrawPicture("other", {100, 200, 40, 30}, Color::White(), paint);
    renderer->DrawPicture("card", {100, 300, 40, 30}, Color::Clear(), paint);  // invisible: not drawn
    renderer->PushClip({0, 0, 50, 50});
    renderer->DrawPicture("hidden", {100, 400, 40, 30}, Color::White(), paint);  // wholly clipped away
    renderer->PopClip();
    renderer->EndFrame();
    EXPECT_EQ(paints, 3) << "a new size and a new key are painted; the rest are not";
    // The two sizes of "card", then "veil" and "other". The invisible draw and the clipped one
    // neither paint nor take room in the atlas.
    EXPECT_EQ(renderer->keptPictures(), 4u);
}

TEST_F(SdlRendererTest, FullAtlasEmptiesItsOldestPageAndPaintsAgain) {
    SdlRenderer::Options o;
    o.atlasPageSize = 512;  // the discs' area, and room for a few pictures beside none of it
    o.atlasPages = 2;
    renderer = SdlRenderer::Create(o);
    ASSERT_TRUE(renderer);
    std::map<std::string, int> paints;
    // The two remainders together differ for each of the twelve pictures, so a copy taken from
    // another picture's place would show the wrong colour.
    auto colourOf = [](int i) { return Color::RGB(40 * (i % 6), 255 - 30 * (i % 8), 100); };
    auto draw = [&](int i) {
        std::string key = "p" + std::to_string(i);
        renderer->DrawPicture(key, {10.f + 20 * static_cast<float>(i % 50), 10, 200, 200}, Color::White(),
                              [&, i, key](Renderer& r, const Rect& rc, Color) {
                                  ++paints[key];
                                  r.FillRect(rc, colourOf(i));
                              });
    };
    // A page of 512 holds at most 2 x 2 pictures of 200 x 200, so two pages hold 8 at the most.
    // Twelve pictures, one a frame, must therefore push out earlier ones.
    for (int i = 0; i < 12; ++i) {
        renderer->BeginFrame(Color::Black());
        draw(i);
        renderer->EndFrame();
    }
    EXPECT_LE(renderer->keptPictures(), 12u);
    renderer->BeginFrame(Color::Black());
    draw(0);  // long gone from the atlas: painted again, and right
    renderer->CaptureNextFrame();
    renderer->EndFrame();
    // Once in the loop and once more after its page was emptied, while p11, the newest, has been
    // painted a single time.
    EXPECT_EQ(paints["p0"], 2);
    EXPECT_EQ(paints["p11"], 1);
    pngtest::Decoded d = Shot();
    Color want = colourOf(0);
    // Rounded, because a colour kept as float may come back just under its whole number and a
    // plain cast would then be one too low.
    EXPECT_EQ(At(d, 100, 100), (std::vector<int>{static_cast<int>(std::lround(want.r * 255)),
                                                 static_cast<int>(std::lround(want.g * 255)),
                                                 static_cast<int>(std::lround(want.b * 255))}));
}

TEST_F(SdlRendererTest, ClipsEndABatchOnlyWhereTheyChangeWhatShows) {
    Open(1280, 720);
    renderer->CountFrames(true);
    renderer->BeginFrame(Color::Black());
    // Three cells of a scroll view, each wholly inside its clip: one call.
    for (float x : {100.f, 300.f, 500.f}) {
        // Both rects end at x + 70 or before, inside a clip that runs to x + 100. The clip cuts
        // nothing, so changing it between cells need not end the batch.
        renderer->PushClip({x, 100, 100, 100});
        renderer->FillRect({x + 10, 110, 50, 50}, Color::RGB(255, 0, 0, 200));
        renderer->FillRect({x + 20, 120, 50, 50}, Color::RGB(0, 255, 0, 200));
        renderer->PopClip();
    }
    renderer->EndFrame();
    EXPECT_EQ(renderer->lastFrame().geometryCalls, 1);

    renderer->BeginFrame(Color::Black());
    renderer->FillRect({0, 0, 10, 10}, Color::RGB(0, 0, 255));
    renderer->PushClip({100, 100, 100, 100});
    // This rect runs to 350 but its clip ends at 200, so the clip has to be set for it, and the
    // first rect must be sent before that.
    renderer->FillRect({150, 150, 200, 200}, Color::RGB(0, 0, 255));  // crosses the clip: cut
    renderer->FillRect({500, 500, 50, 50}, Color::RGB(0, 0, 255));    // wholly outside: dropped
    renderer->PopClip();
    // It spans 120 to 140, inside the clip of 100 to 200 that is still set, so drawing it under
    // that clip looks the same. The rect at 400 would vanish there and needs a call of its own.
    renderer->FillRect({120, 120, 20, 20}, Color::RGB(0, 255, 0));  // no clip, inside the last one: joins
    renderer->FillRect({400, 400, 20, 20}, Color::RGB(0, 0, 255));  // outside it: a new call
    renderer->CaptureNextFrame();
    renderer->EndFrame();
    const SdlRenderer::FrameStats& f = renderer->lastFrame();
    EXPECT_EQ(f.pieces, 4) << "the piece outside its clip is not sent";
    EXPECT_EQ(f.geometryCalls, 3) << "before the cut piece; the cut piece and the next; the last";
    pngtest::Decoded d = Shot();
    EXPECT_EQ(At(d, 190, 190), (std::vector<int>{0, 0, 255}));
    // Inside the rect but 10 past the clip's right side; (190, 190) just above lies inside both.
    EXPECT_EQ(At(d, 210, 190), (std::vector<int>{0, 0, 0})) << "cut at the clip";
    EXPECT_EQ(At(d, 520, 520), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(At(d, 410, 410), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(At(d, 5, 5), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(At(d, 130, 130), (std::vector<int>{0, 255, 0})) << "drawn after the piece under it";
}
