// What a hero asset gives the hero classes by name: extra effect templates, effects on the
// fighter, further anchors, live copies of the hit effects, longer sound banks.
#include "battle/fighter/anim_controller_v3.h"
#include "engine/core/log.h"
#include "engine/fx/particles.h"
#include "hero_arena.h"
#include "heroes/frame/hero_skill_frame.h"

namespace {

class HeroExtrasTest : public heroes_test::HeroArena {
protected:
    void SetUp() override {
        HeroArena::SetUp();
        playerJson["extras"] = ae::Json::parse(R"({
          "templates": {"effHitSkill3_Final": {"preset": "HitSparks", "color": "#ff0000"}},
          "effects": {"effSkill3_Hidden": {"preset": "Explosion", "at": [0.5, 2.0]}, "effSkill2_Final": {}},
          "anchors": {"skill3FinalTrans1": [1.5, 2.5], "skill3FinalTrans2": [1.5, 0.5]},
          "live": ["effHitSkill3", "effHitSkill2"]
        })");
        playerJson["sounds"]["hitSkill3Sounds"] = {"explosion", "hit_skill", "explosion"};
    }
};

TEST_F(HeroExtrasTest, TheAssetsExtrasReachTheBodyAndTheAnimationController) {
    Build();
    CoreControllerV3* body = Body(p1);
    AnimControllerV3* anim = body->animCtrl.get();
    for (const HeroExtras* x : {&body->extras, &anim->extras}) {
        ASSERT_TRUE(x->Template("effHitSkill3_Final"));
        ASSERT_NE(x->Effect("effSkill3_Hidden"), nullptr);
        ASSERT_NE(x->Effect("effSkill2_Final"), nullptr);
        ASSERT_NE(x->Anchor("skill3FinalTrans1"), nullptr);
        EXPECT_EQ(x->Effect("nothing"), nullptr);
        EXPECT_FALSE(x->Template("nothing"));
        EXPECT_EQ(x->Anchor("nothing"), nullptr);
    }
    // Effects and anchors sit on the rig (scaled 1.6), in front of the fighter.
    ae::Transform* rig = anim->skeletonAnimation->transform();
    EXPECT_EQ(anim->extras.Effect("effSkill3_Hidden")->transform()->parent(), rig);
    EXPECT_EQ(anim->extras.Effect("effSkill3_Hidden")->transform()->localPosition, (ae::Vec2{0.5f, 2.0f}));
    EXPECT_FALSE(anim->extras.Effect("effSkill3_Hidden")->isPlaying());
    EXPECT_EQ(anim->extras.Anchor("skill3FinalTrans2")->transform()->localPosition, (ae::Vec2{1.5f, 0.5f}));
    // The player faces the enemy on its right; turned, the anchors turn with the rig.
    anim->DoFlip(true);
    EXPECT_FLOAT_EQ(anim->extras.Anchor("skill3FinalTrans1")->transform()->localPosition.x, -1.5f);
    anim->DoFlip(false);
    EXPECT_FLOAT_EQ(anim->extras.Anchor("skill3FinalTrans1")->transform()->localPosition.x, 1.5f);

    // Live copies: on the fighter, not from the pool; moved and played, their sparks stay put.
    for (const char* name : {"effHitSkill2", "effHitSkill3"}) {
        SCOPED_TRACE(name);
        ae::ParticleSystem* live = body->extras.Effect(name);
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->transform()->parent(), body->transform());
        EXPECT_TRUE(live->settings.worldSpace);
        EXPECT_EQ(ae::Pools::Generation(live->gameObject()), 0u);
    }
    // The extra template spawns from the skill pool like the standard hit effects.
    auto e = HeroSkillFrame::EffectAtOpponent(*body, body->extras.Template("effHitSkill3_Final"));
    ASSERT_TRUE(e);
    EXPECT_EQ(pool->spawnedCount(), 1);
    HeroSkillFrame::ReturnEffect(e);
    EXPECT_EQ(pool->spawnedCount(), 0);

    EXPECT_EQ(body->soundCtrl->hitSkill3Sounds.size(), 3u);
    // The enemy's asset names no extras: nothing is made for it.
    EXPECT_TRUE(Body(p2)->extras.effects.empty());
}

TEST_F(HeroExtrasTest, BrokenExtrasAreLoggedAndLeftOut) {
    playerJson["extras"] = ae::Json::parse(R"({
      "effects": "sparks", "anchors": {"a": [1], "b": [1, 2]}, "live": ["effHitSkill1", 7]
    })");
    playerJson["effects"]["effHitSkill3"] = false;  // turned off: no live copy either
    playerJson["extras"]["live"].push_back("effHitSkill3");
    std::size_t warnings = ae::Log::Count(ae::LogLevel::Warn);
    Build();
    const HeroExtras& x = Body(p1)->extras;
    EXPECT_TRUE(x.effects.empty());
    ASSERT_NE(x.Anchor("a"), nullptr);  // a bad pair falls back to the default point
    EXPECT_EQ(x.Anchor("b")->transform()->localPosition, (ae::Vec2{1, 2}));
    EXPECT_GE(ae::Log::Count(ae::LogLevel::Warn), warnings + 4);
}

}  // namespace
