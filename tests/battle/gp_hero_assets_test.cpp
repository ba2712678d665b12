// The 81 hero assets: each carries its catalogue hero's values and looks, its three skill
// templates, and makes a body on the shared rig without a complaint.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/core_controller_v3.h"
#include "battle/fighter/hero_asset.h"
#include "battle/scene/gp_v3.h"
#include "data/heroes_data.h"
#include "data/log_capture.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/world.h"
#include "heroes/hero_classes.h"

namespace {

const std::set<int> kBeamHeroes = {1, 9, 13, 17, 23, 34, 39, 43, 47, 53, 61, 73};
// Heroes with skills of their own, each with the animation class of its number.
const std::set<int> kScripted = {0, 5, 6, 10, 14, 19, 20, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 42, 62, 80};
using ae::Str;

std::string Hex(ae::Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                  static_cast<int>(c.b * 255 + 0.5f));
    return buf;
}

TEST(GPHeroAssets, EveryHeroCarriesItsCatalogueValuesAndLook) {
    ASSERT_EQ(HeroesData::Heroes().size(), 81u);
    RegisterHeroClasses();  // the beam heroes name the roster's classes
    HeroAsset::ClearCache();
    std::set<std::string> palettes;
    for (const EntityHero& h : HeroesData::Heroes()) {
        SCOPED_TRACE(h.id);
        LogCapture log;
        auto a = HeroAsset::Load(GPV3::HeroAssetPath(h.id));
        ASSERT_TRUE(a);
        EXPECT_TRUE(log.Lines(ae::LogLevel::Warn).empty());
        EXPECT_EQ(a->heroId, h.id);
        EXPECT_EQ(a->heroName, h.name);
        EXPECT_FLOAT_EQ(a->power, h.atk);
        EXPECT_FLOAT_EQ(a->maxHp, h.hp);
        EXPECT_FLOAT_EQ(a->maxKi, h.mp);
        EXPECT_FLOAT_EQ(a->crit, h.critical);
        // A scripted hero carries the body and animation class of its number; a beam hero the beam
        // form's body; every other hero a scripted body of another number with its animation class.
        std::string number = Str(h.id < 10 ? "0" : "", h.id);
        if (kScripted.count(h.id)) {
            EXPECT_EQ(a->bodyClass, Str("Hero", number, "_CoreV3"));
            EXPECT_EQ(a->animClass, Str("Hero", number, "_AnimV3"));
        } else if (kBeamHeroes.count(h.id)) {
            EXPECT_EQ(a->bodyClass, "Hero14_1_CoreV3");
            EXPECT_EQ(a->animClass, "AnimControllerV3");
        } else {
            const std::string& body = a->bodyClass;
            ASSERT_TRUE(body.size() == 13 && body.rfind("Hero", 0) == 0 && body.substr(6) == "_CoreV3") << body;
            EXPECT_TRUE(kScripted.count(std::stoi(body.substr(4, 2))) && body != "Hero80_CoreV3") << body;
            EXPECT_EQ(a->animClass, Str("Hero", body.substr(4, 2), "_AnimV3"));
        }
        EXPECT_EQ(a->basicHeroId, -1);  // every form transforms in place
        EXPECT_TRUE(a->skill1Pbs && a->skill2Pbs && a->skill3Pbs);
        const ae::Json& look = a->json().at("look");
        EXPECT_EQ(look.at("aura").get<std::string>(), Hex(h.look.aura));
        EXPECT_EQ(look.at("palette").at("top").get<std::string>(), Hex(h.look.primary));
        EXPECT_EQ(look.at("palette").at("hair").get<std::string>(), Hex(h.look.hair));
        palettes.insert(look.at("palette").dump());
    }
    EXPECT_EQ(palettes.size(), 81u);  // no two heroes look alike
}

TEST(GPHeroAssets, BeamEnergyAndTransformingHeroes) {
    const std::set<int>& beam = kBeamHeroes;
    // The bodies that launch an energy shot as their charged skill, on their own heroes or reused.
    const std::set<std::string> energy = {"Hero00_CoreV3", "Hero05_CoreV3", "Hero06_CoreV3",
                                          "Hero10_CoreV3", "Hero14_CoreV3", "Hero22_CoreV3"};
    int transforming = 0;
    for (int id = 0; id < 81; ++id) {
        auto a = HeroAsset::Load(GPV3::HeroAssetPath(id));
        ASSERT_TRUE(a) << id;
        Skill2Type want = beam.count(id)                 ? Skill2Type::BEAM
                          : energy.count(a->bodyClass) ? Skill2Type::ENERGY
                                                       : Skill2Type::ATTACK;
        EXPECT_EQ(a->skill2Type, want) << id;
        if (a->hasTransform) ++transforming;
    }
    EXPECT_GT(transforming, 0);
}

TEST(GPHeroAssets, EachMakesABodyOnTheSharedRig) {
    RegisterHeroClasses();
    HeroAsset::ClearCache();
    ae::World world;
    for (int id = 0; id < 81; ++id) {
        SCOPED_TRACE(id);
        auto a = HeroAsset::Load(GPV3::HeroAssetPath(id));
        ASSERT_TRUE(a);
        LogCapture log;
        CoreControllerV3* body = a->Instantiate({0, 2}, 0);
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(log.Lines(ae::LogLevel::Warn).empty());
        EXPECT_FLOAT_EQ(body->power, a->power);
        ASSERT_TRUE(body->animCtrl);
        auto* skel = body->animCtrl->skeletonAnimation.get();
        ASSERT_NE(skel, nullptr);
        EXPECT_EQ(skel->initialSkinName, a->json().at("look").at("skin").get<std::string>());
        ae::DestroyImmediate(body->gameObject());
    }
}

}  // namespace
