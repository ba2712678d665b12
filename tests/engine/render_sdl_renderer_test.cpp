// The SDL renderer in SDL's offscreen video driver: frames drawn straight into the window,
// letterboxed, read back for screenshots, and counted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "engine/render/sdl_renderer.h"
#include "png_reader.h"

namespace {

using namespace ae;

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }
    void TearDown() override {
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
    EXPECT_NEAR(mixed[0], 127, 2);
    EXPECT_NEAR(mixed[1], 128, 2);
    EXPECT_EQ(At(d, 600, 300), (std::vector<int>{0, 0, 0})) << "pieces keep their order across batches";
    EXPECT_EQ(At(d, 600, 275), (std::vector<int>{255, 255, 255}));
}

struct BoxCase {
    int w, h;
    Vec2 click, expected;  // a window point and where it lands on the virtual screen
    Vec2 shotSize;         // the screenshot is the letterboxed area at the window's resolution
};

TEST_F(SdlRendererTest, LetterboxKeepsSixteenByNineWithBars) {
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
        if (d.w > 0) EXPECT_EQ(At(d, 0, 0), (std::vector<int>{200, 0, 0})) << "the clear fills the screen, not the bars";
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
    EXPECT_EQ(f.pieces, 5);
    EXPECT_EQ(f.geometryCalls, 3) << "the opaque rect; the blended pieces; the clipped rect";
    EXPECT_EQ(f.vertices, 4 + 3 + 3 + 4 + 4);
    EXPECT_NEAR(f.opaqueFill, 1.0, 1e-6);
    EXPECT_NEAR(f.blendedFill, 1.0 + 100.0 / (1280 * 720), 1e-6);

    renderer->CountFrames(false);
    renderer->BeginFrame(Color::Black());
    renderer->FillRect({0, 0, 10, 10}, Color::White());
    renderer->EndFrame();
    EXPECT_EQ(renderer->lastFrame().fill(), 0.0) << "nothing is counted once counting stops";
}

}  // namespace
