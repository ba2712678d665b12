// The heroes' looks on the shared rig: every look is its own, every combination of parts draws
// in every animation, either way round, and transformed forms keep their family's hair.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "battle/fighter/hero_asset.h"
#include "battle/scene/gp_v3.h"
#include "data/log_capture.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"

namespace {

// One hero's look reduced to comparable values. The palette is kept as the dumped JSON text, so it
// can be part of a tuple key and can be parsed back for the skeleton. A basic of -1 means that no
// basic form was named.
struct Parts {
    std::string build, outfit, hair, skin, palette;
    int basic = -1;
};

// An id whose asset does not load is left out without a failure, so a caller that needs the full
// roster has to check the size itself.
std::map<int, Parts> AllParts() {
    std::map<int, Parts> out;
    for (int id = 0; id < 81; ++id) {
        auto a = HeroAsset::Load(GPV3::HeroAssetPath(id));
        if (!a) continue;
        const ae::Json& look = a->json().at("look");
        const ae::Json& p = look.at("parts");
        out[id] = {p.at("build").get<std::string>(), p.at("outfit").get<std::string>(), p.at("hair").get<std::string>(),
                   look.at("skin").get<std::string>(), look.at("palette").dump(), a->basicHeroId};
    }
    return out;
}

TEST(HeroLooks, NoTwoHeroesShareHairOutfitAndColoursAndFormsKeepTheirHair) {
    HeroAsset::ClearCache();
    auto parts = AllParts();
    ASSERT_EQ(parts.size(), 81u);
    std::map<std::tuple<std::string, std::string, std::string>, int> seen, figures;
    std::set<std::string> hairs, outfits, builds;
    for (const auto& [id, p] : parts) {
        // emplace keeps the earlier entry when the key exists, so on a clash the iterator gives
        // the first hero with this look and the message can name both.
        auto [it, fresh] = seen.emplace(std::tuple{p.hair, p.outfit, p.palette}, id);
        EXPECT_TRUE(fresh) << "heroes " << it->second << " and " << id << " look alike";
        hairs.insert(p.hair);
        outfits.insert(p.outfit);
        builds.insert(p.build);
        // A hero that names itself, or nobody, counts as a basic form. Only a form of another hero
        // takes this branch, and its continue keeps it out of the figure check.
        if (p.basic >= 0 && p.basic != id) {
            ASSERT_TRUE(parts.count(p.basic)) << id;
            const Parts& b = parts.at(p.basic);
            EXPECT_EQ(p.hair, b.hair) << id << " and its basic form " << p.basic;
            EXPECT_NE(p.palette, b.palette) << id;
            continue;
        }
        // Basic forms differ in figure, not only in colour.
        auto [f, first] = figures.emplace(std::tuple{p.hair, p.outfit, p.build}, id);
        EXPECT_TRUE(first) << "heroes " << f->second << " and " << id << " share a figure";
    }
    EXPECT_GE(hairs.size(), 6u);
    EXPECT_GE(outfits.size(), 5u);
    EXPECT_EQ(builds.size(), 3u);
}

TEST(HeroLooks, EveryLookDrawsEveryAnimationBothWaysRound) {
    HeroAsset::ClearCache();
    auto data = ae::SkeletonData::Load("skeletons/fighter");
    ASSERT_TRUE(data);
    const ae::Color magenta = ae::Color::RGB(255, 0, 255);  // a palette key without a colour
    const ae::Affine flip{-1, 0, 0, 1, 0, 0};
    for (const auto& [id, p] : AllParts()) {
        SCOPED_TRACE(id);
        // The capture starts before the skin and palette are set, so a warning from either step
        // fails the test.
        LogCapture log;
        ae::Skeleton sk(data);
        ASSERT_TRUE(sk.SetSkin(p.skin)) << p.skin;
        sk.SetPalette(ae::Json::parse(p.palette));
        EXPECT_TRUE(log.Lines(ae::LogLevel::Warn).empty());
        ASSERT_NE(sk.SlotShapes(data->FindSlot("hair")), nullptr);
        for (const std::string& name : data->AnimationNames()) {
            ae::AnimationState st(data);
            st.defaultMix = 0;
            st.SetAnimation(0, name, false);
            // Half the duration samples a pose from the middle of the animation. The pose must be
            // applied and the world transforms updated before the draw lists are built from it.
            st.Update(data->FindAnimation(name)->duration * 0.5f);
            st.Apply(sk);
            sk.UpdateWorldTransform();
            ae::DrawList right, left;
            sk.BuildDrawList(ae::Affine{}, right);
            sk.BuildDrawList(flip, left);
            ASSERT_GT(right.items.size(), 20u) << name;
            ASSERT_EQ(right.items.size(), left.items.size()) << name;
            ae::Vec2 rmin, rmax, lmin, lmax;
            ASSERT_TRUE(right.Bounds(rmin, rmax) && left.Bounds(lmin, lmax));
            // Mirroring swaps the horizontal bounds and their signs: a figure from -40 to 60
            // becomes -60 to 40, so the new left edge is the old right edge negated. Heights stay
            // as they were.
            EXPECT_NEAR(lmin.x, -rmax.x, 1e-4f) << name;
            EXPECT_NEAR(lmax.y, rmax.y, 1e-4f) << name;
            // Alpha is forced to 1 before comparing, so a faded part in the marker colour is still
            // caught.
            for (auto& it : right.items) ASSERT_NE(it.color.WithAlpha(1), magenta) << name;
        }
    }
}

}  // namespace
