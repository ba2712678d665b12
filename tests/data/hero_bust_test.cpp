// A hero's bust: the head and shoulders of its own fighter, from the parts and colours of its look.
#include <gtest/gtest.h>

#include "data/hero_bust.h"
#include "data/heroes_data.h"
#include "data/log_capture.h"
#include "engine/core/assets.h"

namespace {

// Compares the parsed colour for exact equality with that of each draw item. A text that does not
// parse yields false, just as an absent colour does.
bool Shows(const ae::DrawList& d, const std::string& hex) {
    auto c = ae::ParseColor(hex);
    for (auto& it : d.items)
        if (c && it.color == *c) return true;
    return false;
}

TEST(HeroBust, ShowsTheFightersHairSkinAndOutfitButNotItsFeet) {
    // Drops busts cached by earlier tests in the same process, so Of has to build each one here.
    HeroBust::ClearCache();
    for (const EntityHero& h : HeroesData::Heroes()) {
        SCOPED_TRACE(h.id);
        auto asset = ae::Assets::LoadJson("HeroV3s/Hero_" + std::to_string(h.id));
        ASSERT_TRUE(asset);
        const ae::Json& pal = asset->at("look").at("palette");
        auto bust = HeroBust::Of(h.id, h.look);
        ASSERT_TRUE(bust);
        // On failure the streamed key tells which of the three palette entries was not drawn.
        for (const char* key : {"hair", "skin", "top"}) EXPECT_TRUE(Shows(*bust, pal.at(key).get<std::string>())) << key;
        EXPECT_FALSE(Shows(*bust, pal.at("boots").get<std::string>()));
        EXPECT_EQ(HeroBust::Of(h.id, h.look), bust);  // built once
    }
}

TEST(HeroBust, AHeroWithoutAnAssetWearsTheDefaultPartsInItsCatalogueColours) {
    HeroBust::ClearCache();
    LogCapture log;
    // Four distinct colours, so a match identifies its slot: the checks below find the first and
    // the third, 0x102030 as "#102030" and 0x708090 as "#708090".
    HeroLook look{HeroLook::Hex(0x102030), HeroLook::Hex(0x405060), HeroLook::Hex(0x708090), HeroLook::Hex(0xA0B0C0)};
    auto bust = HeroBust::Of(4000, look);
    ASSERT_TRUE(bust);
    EXPECT_GT(bust->items.size(), 5u);
    EXPECT_TRUE(Shows(*bust, "#102030"));
    EXPECT_TRUE(Shows(*bust, "#708090"));
    EXPECT_TRUE(log.HasContaining("HeroV3s/Hero_4000 has no look"));
}

}  // namespace
