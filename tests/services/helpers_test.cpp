/*
 * Checks two small scene helpers without a real display or material. AutoScale sets an object's
 * scale from the screen's width-to-height ratio; GrayScale clears an image's grey flag and passes
 * an amount on to a sprite of the same object. Both begin work in their first frame, so the tests
 * set fields and neighbouring components first and then step.
 */
#include "services_fixture.h"

#include <map>

#include "engine/device/screen.h"
#include "engine/ui/ui_image.h"
#include "services/auto_scale.h"
#include "services/gray_scale.h"

namespace {
// Records each material float by its property name; GrayScale reaches it through the
// MaterialSprite interface.
class FakeSprite : public ae::Behaviour, public MaterialSprite {
public:
    std::map<std::string, float> floats;
    void SetMaterialFloat(const std::string& p, float v) override { floats[p] = v; }
};
}  // namespace

TEST_F(ServicesTest, AutoScalePicksTheFirstThresholdExceeded) {
    struct Case {
        int w, h;
        std::vector<float> ratios;
        ae::Vec2 want;
    } cases[] = {
        {2100, 1000, {2.0f, 1.7f}, {1.2f, 1.2f}},
        {1800, 1000, {2.0f, 1.7f}, {0.9f, 0.9f}},
        {1500, 1000, {2.0f, 1.7f}, {3, 3}},  // none: the scene's scale stays
        {2000, 1000, {2.0f, 1.7f}, {0.9f, 0.9f}},  // equal does not select
        {2100, 1000, {}, {3, 3}},
    };
    // Thresholds are tried in order with a strict comparison: 1800/1000 = 1.8 fails 2.0 but passes
    // 1.7, so the second scale applies.
    for (auto& c : cases) {
        ae::Screen::SetSize(c.w, c.h);
        auto* go = ae::GameObject::Create("Panel");
        go->transform()->localScale = {3, 3};
        go->AddComponentInit<AutoScale>([&](AutoScale& a) {
            a.screenRatios = c.ratios;
            a.scales = {{1.2f, 1.2f}, {0.9f, 0.9f}};
        });
        Step(1);
        EXPECT_EQ(go->transform()->localScale, c.want) << c.w << "x" << c.h;
    }
    // A scale list shorter than the thresholds is a bad scene value: logged, scale kept.
    ae::Screen::SetSize(1800, 1000);
    auto* go = ae::GameObject::Create("Short");
    go->AddComponentInit<AutoScale>([](AutoScale& a) {
        a.screenRatios = {2.0f, 1.7f};
        a.scales = {{1.2f, 1.2f}};
    });
    Step(1);
    EXPECT_EQ(go->transform()->localScale, (ae::Vec2{1, 1}));
    // The screen size is global and the fixture does not reset it, so later tests would otherwise
    // see 1800x1000.
    ae::Screen::SetSize(1280, 720);
}

TEST_F(ServicesTest, GrayScaleDrivesTheSpriteMaterial) {
    auto* go = ae::GameObject::Create("Hero");
    auto* sprite = go->AddComponent<FakeSprite>();
    auto* img = go->AddComponent<ae::UIImage>();
    img->grey = true;
    auto* g = go->AddComponent<GrayScale>();
    Step(1);
    EXPECT_FALSE(img->grey);
    g->SetGrayScale(0.75f);
    EXPECT_FLOAT_EQ(sprite->floats["_GrayscaleAmount"], 0.75f);

    auto* bare = ae::GameObject::Create("Bare")->AddComponent<GrayScale>();
    Step(1);
    bare->SetGrayScale(1);  // nothing to grey: logged, no harm
}
