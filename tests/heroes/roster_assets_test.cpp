// Every hero asset builds its body with the classes it names: body, animation controller and the
// skill objects of its templates, with the extra effects those classes need, and no complaint.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "battle/fighter/anim_controller_v3.h"
#include "battle/fighter/class_registry.h"
#include "battle/fighter/hero_asset.h"
#include "battle/fighter/skill_v3.h"
#include "data/log_capture.h"
#include "engine/core/world.h"
#include "heroes/hero_classes.h"
#include "heroes/melee/hero30/hero30_anim_v3.h"

namespace {

// Loads the assets of heroes 0 to 80 into one world and compares the runtime type of each built
// body, animation controller and skill object with what ClassRegistry returns for the name in the
// asset. RegisterHeroClasses runs first, as the checks look the names up in that registry. Skill
// class names gathered on the way feed a coverage check after the loop, and a second test looks
// closer at hero 30. The ids in this set must name an animation class other than the base
// AnimControllerV3.
const std::set<int> kScripted = {0, 5, 6, 10, 14, 19, 20, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 42, 62, 80};

// The class a template's skill object is of.
const std::type_info* SkillTypeOf(const CoreControllerV3::Template& templ) {
    // The class shows only on a live object, so the template is instantiated, asked and destroyed
    // at once. The type_info returned has static lifetime and outlives the object; null means the
    // object has no SkillV3 component.
    ae::GameObject* go = ae::Instantiate(*templ, {0, 0}, 0);
    auto* s = go->GetComponent<SkillV3>();
    const std::type_info* t = s ? &typeid(*s) : nullptr;
    ae::DestroyImmediate(go);
    return t;
}

TEST(RosterAssets, EveryHeroBuildsTheClassesItsAssetNames) {
    RegisterHeroClasses();
    HeroAsset::ClearCache();
    ae::World world;
    std::set<std::string> skillClasses;
    for (int id = 0; id < 81; ++id) {
        SCOPED_TRACE(id);
        // One capture per hero, opened before the load, so a warning is charged to the id in the
        // trace.
        LogCapture log;
        auto a = HeroAsset::Load(HeroAsset::PathOf(id));
        // A failed ASSERT leaves the whole test, so later heroes go unchecked; a failed EXPECT
        // lets the loop go on.
        ASSERT_TRUE(a);
        CoreControllerV3* body = a->Instantiate({0, 2}, 0);
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(body->animCtrl);
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(log.Lines(ae::LogLevel::Warn).empty()) << log.Lines(ae::LogLevel::Warn).front();
        ASSERT_NE(ClassRegistry::TypeOf(a->bodyClass), nullptr) << a->bodyClass;
        // typeid compares the exact class: a subclass of the named one fails too.
        EXPECT_EQ(typeid(*body), *ClassRegistry::TypeOf(a->bodyClass));
        ASSERT_NE(ClassRegistry::TypeOf(a->animClass), nullptr) << a->animClass;
        EXPECT_EQ(typeid(*body->animCtrl), *ClassRegistry::TypeOf(a->animClass));
        if (kScripted.count(id)) { EXPECT_NE(a->animClass, "AnimControllerV3"); }
        const ae::Json& skills = a->json().at("skills");
        for (const char* slot : {"skill1Pbs", "skill2Pbs", "skill3Pbs"}) {
            SCOPED_TRACE(slot);
            std::string cls = skills.at(slot).at("class").get<std::string>();
            // Index 5 of the slot name is its digit: "skill2Pbs"[5] is '2', which picks skill2Pbs.
            const CoreControllerV3::Template& t =
                slot[5] == '1' ? a->skill1Pbs : slot[5] == '2' ? a->skill2Pbs : a->skill3Pbs;
            const std::type_info* made = SkillTypeOf(t);
            ASSERT_NE(made, nullptr);
            ASSERT_NE(ClassRegistry::TypeOf(cls), nullptr) << cls;
            EXPECT_EQ(*made, *ClassRegistry::TypeOf(cls));
            skillClasses.insert(cls);
        }
        // The world is shared by the loop, so the body goes before the next hero is built.
        ae::DestroyImmediate(body->gameObject());
    }
    // Heroes 16 and 46 carry their own ultimate objects, and every roster object class is used.
    EXPECT_EQ(HeroAsset::Load(HeroAsset::PathOf(16))->json().at("skills").at("skill3Pbs").at("class"), "Skill3V3_Hero16");
    EXPECT_EQ(HeroAsset::Load(HeroAsset::PathOf(46))->json().at("skills").at("skill3Pbs").at("class"), "Skill3V3_Hero46");
    for (const char* cls : {"Skill2V3_Hero00", "Skill3V3_Hero00", "Skill2V3_Hero06", "Skill3V3_Hero06", "Skill2V3_Hero14",
                            "Skill3V3_Hero14", "Skill3V3_Hero16", "Skill2V3_Hero22", "Skill3V3_Hero22", "Skill2V3_Hero25",
                            "Skill2V3_Hero26", "Skill3V3_Hero28", "Skill2V3_Hero29", "Skill2V3_Hero30", "Skill3V3_Hero30",
                            "Skill2V3_Hero31", "Skill3V3_Hero31", "Skill3V3_Hero32", "Skill2V3_Hero33", "Skill3V3_Hero33",
                            "Skill3V3_Hero42", "Skill3V3_Hero46"})
        EXPECT_TRUE(skillClasses.count(cls)) << cls;
}

TEST(RosterAssets, HeroThirtyCarriesItsTwoAnchorsAndItsFinalEffect) {
    RegisterHeroClasses();
    HeroAsset::ClearCache();
    ae::World world;
    CoreControllerV3* body = HeroAsset::Load(HeroAsset::PathOf(30))->Instantiate({0, 2}, 0);
    auto* anim = dynamic_cast<Hero30_AnimV3*>(body->animCtrl.get());
    ASSERT_NE(anim, nullptr);
    // Both anchors must exist before their positions are read below; two anchors at one spot would
    // fail there.
    ASSERT_TRUE(anim->skill3FinalTrans1 && anim->skill3FinalTrans2);
    EXPECT_NE(anim->skill3FinalTrans1->transform()->position(), anim->skill3FinalTrans2->transform()->position());
    EXPECT_TRUE(anim->effSkill3Final);
    EXPECT_TRUE(body->extras.Template("hitSkill3V3_Final"));
    EXPECT_NE(body->extras.Effect("effHitSkill3"), nullptr);  // its live hit effect
}


}  // namespace
