// The portrait widget: the bust from the hero's look, in the locked or the image's grey look.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/hero_bust.h"
#include "data/hero_portrait_image.h"
#include "data/heroes_mng.h"
#include "tests/engine/ui_test_util.h"

using namespace ae;

namespace {

class PortraitImage : public uitest::UITest {
protected:
    // Each call builds its own canvas with one centred 100 by 100 image on it. A test that calls
    // it repeatedly has to remove the canvas, or the earlier images are drawn as well.
    HeroPortraitImage* Image(const HeroPortrait& p) {
        UICanvas* canvas = ui::Canvas("C");
        auto* img = ui::Node(canvas->gameObject(), "Img", ui::Center(0, 0, 100, 100))->AddComponent<HeroPortraitImage>();
        img->portrait = p;
        return img;
    }
    // The fills drawn, and whether any of them carries colour.
    std::vector<uitest::DrawOp> Draw() {
        // The recorder appends, so it is emptied first and the result holds this one render only.
        r.ops.clear();
        world.Module<RenderRegistry>().Render(r);
        std::vector<uitest::DrawOp> fills;
        for (auto& o : r.ops)
            if (o.kind == "polygon" || o.kind == "rect") fills.push_back(o);
        return fills;
    }
    // The spread of a colour is its largest channel minus its smallest: (0.8, 0.5, 0.2) gives 0.6
    // and a pure grey gives 0. The result is the widest spread of the list, and 0 for an empty
    // list.
    static float MaxChroma(const std::vector<uitest::DrawOp>& ops) {
        float m = 0;
        for (auto& o : ops) m = std::max(m, std::max({o.color.r, o.color.g, o.color.b}) - std::min({o.color.r, o.color.g, o.color.b}));
        return m;
    }
    uitest::RecordingRenderer r;
};

TEST_F(PortraitImage, LockedAndTrialGreysAndTheHeroesOwnColours) {
    HeroesMng& mng = *HeroesMng::Instance();
    // The strongest colour drawn for a portrait on an image greyed or not.
    auto chroma = [&](const HeroPortrait& p, bool imageGrey) {
        HeroPortraitImage* img = Image(p);
        img->grey = imageGrey;
        img->greyLook = UIGreyLook::Trial;
        auto fills = Draw();
        // An empty list would give a chroma of 0 and let the checks for locked portraits pass with
        // nothing drawn.
        EXPECT_FALSE(fills.empty());
        for (auto& f : fills) {  // clipped to its rectangle
            // The range spans the 100 wide image, with one unit of slack at its left edge.
            EXPECT_GE(f.rect.x, 589);
            EXPECT_LE(f.rect.x, 690);
        }
        // Removes the canvas, which is the image's parent, and runs a frame, so the next call
        // renders its own portrait alone.
        Destroy(img->gameObject()->transform()->parent()->gameObject());
        Frame();
        return MaxChroma(fills);
    };
    float normal = chroma(mng.GetHeroAvatar(3), false);
    float trial = chroma(mng.GetHeroAvatar(3), true);
    EXPECT_GT(normal, 0.2f);
    EXPECT_GT(trial, 0.02f) << "the trial grey keeps a trace of colour";
    // The trial grey must lose at least 40 percent of the colour: a normal spread of 0.5 allows a
    // trial spread below 0.3.
    EXPECT_LT(trial, normal * 0.6f);
    EXPECT_LT(chroma(mng.GetLockHeroAvatar(3), false), 0.001f) << "locked: no colour at all";
    EXPECT_LT(chroma(mng.GetLockHeroAvatar(3), true), 0.001f) << "locked wins over the image's trial look";
    EXPECT_GT(chroma(mng.GetRandomAvatar(), false), 0.05f);
}

TEST_F(PortraitImage, NegativeScaleOrTheFlagMirrorsIt) {
    HeroPortraitImage* img = Image(HeroesMng::Instance()->GetHeroAvatar(5));
    auto facing = Draw();
    img->mirrored = true;
    auto mirrored = Draw();
    img->transform()->localScale = {-1, 1};  // both: faces right again
    auto twice = Draw();
    // The loop below reads all three lists with one index, so unequal lengths have to stop the
    // test here.
    ASSERT_EQ(facing.size(), mirrored.size());
    ASSERT_EQ(facing.size(), twice.size());
    bool differs = false;
    for (std::size_t i = 0; i < facing.size(); ++i) {
        // One shifted fill is enough, because a shape centred in the portrait keeps its x when
        // mirrored.
        differs = differs || std::fabs(facing[i].rect.x - mirrored[i].rect.x) > 0.5f;
        EXPECT_NEAR(twice[i].rect.x, facing[i].rect.x, 0.01f);
    }
    EXPECT_TRUE(differs);
    img->color.a = 0;  // nothing drawn when clear
    EXPECT_TRUE(Draw().empty());
}

// Keeps pictures as the SDL renderer does, by key and size; counts what it paints.
class KeepingRenderer : public uitest::RecordingRenderer {
public:
    // Never emptied, so going back to an earlier picture paints nothing, and a repaint means that
    // the key or the size is new.
    std::set<std::string> kept;
    int paints = 0;
    void DrawPicture(const std::string& key, const Rect& rc, Color tint, const Painter& paint) override {
        // A key "k" drawn at 99.6 by 100.2 is kept as "k#100x100". The insert reports true only
        // the first time, and only then is the picture painted.
        if (kept.insert(key + "#" + std::to_string(std::lround(rc.w)) + "x" + std::to_string(std::lround(rc.h))).second) {
            ++paints;
            // Paints at the origin and in white, so the kept picture depends on neither position
            // nor tint. Both go into the op recorded below, which is added whether or not anything
            // was painted.
            paint(*this, {0, 0, rc.w, rc.h}, Color::White());
        }
        ops.push_back({"picture", rc, tint, key});
    }
};

TEST_F(PortraitImage, KeptOncePerHeroLookGreyFacingAndSizeAndRedrawnWhenTheShapesChange) {
    HeroesMng& mng = *HeroesMng::Instance();
    HeroPortraitImage* img = Image(mng.GetHeroAvatar(3));
    KeepingRenderer keep;
    auto paintsAfter = [&](const std::function<void()>& change) {
        change();
        // Rendering twice also catches a picture repainted each frame: the count would then rise
        // by two instead of one.
        for (int i = 0; i < 2; ++i) world.Module<RenderRegistry>().Render(keep);  // a second frame copies
        return keep.paints;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool paintsAgain;
    };
    // The steps build on each other, so their order matters. The locked grey step, for instance,
    // changes only greyLook and relies on the trial step before it having set grey.
    const Step steps[] = {
        {"first draw", [] {}, true},
        {"nothing changed", [] {}, false},
        {"tinted by a pressed button", [&] { img->color = Color(0.6f, 0.6f, 0.6f, 0.5f); }, false},
        {"another hero", [&] { img->portrait = mng.GetHeroAvatar(4); }, true},
        {"back to the first", [&] { img->portrait = mng.GetHeroAvatar(3); }, false},
        {"locked", [&] { img->portrait = mng.GetLockHeroAvatar(3); }, true},
        {"unlocked, in the trial grey", [&] {
             img->portrait = mng.GetHeroAvatar(3);
             img->grey = true;
             img->greyLook = UIGreyLook::Trial;
         }, true},
        {"the image's locked grey: as locked", [&] { img->greyLook = UIGreyLook::Locked; }, false},
        {"mirrored", [&] {
             // Grey is switched off again, so this picture differs from the first draw by its
             // facing alone.
             img->grey = false;
             img->mirrored = true;
         }, true},
        {"another size", [&] { img->GetComponent<UIRect>()->sizeDelta = {80, 80}; }, true},
        {"the busts' shapes dropped", [] { HeroBust::ClearCache(); }, true},
        {"the random hero", [&] { img->portrait = mng.GetRandomAvatar(); }, true},
    };
    int paints = 0;
    for (const Step& s : steps) {
        int now = paintsAfter(s.change);
        // The count may rise by one at most. For the dropped shapes a rise shows that clearing the
        // cache leads to a new key, since the renderer itself still keeps the old picture.
        EXPECT_EQ(now, paints + (s.paintsAgain ? 1 : 0)) << s.what;
        paints = now;
    }
    // Facing is part of the key, and two calls with equal arguments give equal keys; without the
    // latter each frame would paint anew.
    EXPECT_NE(HeroBustKey(mng.GetHeroAvatar(3), false), HeroBustKey(mng.GetHeroAvatar(3), true));
    EXPECT_EQ(HeroBustKey(mng.GetHeroAvatar(3), false), HeroBustKey(mng.GetHeroAvatar(3), false));
}

}  // namespace
