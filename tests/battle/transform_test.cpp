// The transformation's respawn into a separate form, and the hero asset behind it.
#include <ostream>
#include <string>
#include <vector>

#include "battle/fighter/class_registry.h"
#include "battle/fighter/held_effect.h"
#include "battle/fighter/skill_v3.h"
#include "engine/core/log.h"
#include "fighter_arena.h"

using namespace arena;

namespace {

// Swaps a fighter's body in a running fight, or keeps it, and checks what carries over. The input
// controller p1 stays throughout and holds HP and Ki, while the body under it may be destroyed, so
// the tests read the body again through Body after each change. TransformIntoHeroPrefab works from
// the asset in heroPrefab, which the tests build from altered JSON. Two further tests use such
// JSON for bad values and for bodies registered by name. The last group starts a hit effect,
// transforms during its wait and looks for the effect in the pool.
class Transformation : public Arena {};

TEST_F(Transformation, SeparateFormKeepsHpResetsKiAndSwapsTheCameraTarget) {
    // The chosen form (id 7) names its basic form (id 6), which is the body the fight began with.
    ae::Json form = FighterJson(7);
    form["heroName"] = "Tester Ascended";
    form["stats"]["power"] = 160;
    form["stats"]["maxKi"] = 150;
    form["stats"]["hasTransform"] = true;
    // hasTransform with a basicHeroId other than the hero's own id makes a separate form, here 6
    // against 7. The in-place test below uses 9 for both and keeps its body.
    form["stats"]["basicHeroId"] = 6;
    auto formAsset = HeroAsset::FromJson(form, "test form");
    ASSERT_TRUE(InputControllerV3::IsSeparateForm(*formAsset));
    EXPECT_FALSE(InputControllerV3::IsSeparateForm(*asset));
    p1->heroPrefab = formAsset;
    // Takes 250 off the full 1000, so the 750 expected later can only be the old HP carried over.
    p1->AddHp(-250);
    Place(p1, {-3, 7});
    Body(p1)->transform()->SetRotation(12);
    // A Ref reads as empty once its object is destroyed, which a raw pointer could not show.
    ae::Ref<CoreControllerV3> old = Body(p1);
    ASSERT_TRUE(rig->HasCameraTarget(old->transform()));

    p1->TransformIntoHeroPrefab("Player", "Player");

    EXPECT_FALSE(old);  // destroyed at once
    CoreControllerV3* fresh = Body(p1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->heroId, 7);
    EXPECT_EQ(fresh->transform()->position(), ae::Vec2(-3, 7));
    EXPECT_FLOAT_EQ(fresh->transform()->rotation(), 12);
    EXPECT_EQ(fresh->inputCtrl.get(), p1);
    EXPECT_TRUE(fresh->ready);
    EXPECT_TRUE(p1->ready);
    EXPECT_EQ(fresh->gameObject()->tag, "Player");
    EXPECT_EQ(fresh->gameObject()->layer, ae::Layers::kPlayer);
    EXPECT_FLOAT_EQ(p1->hp(), 750);
    EXPECT_FLOAT_EQ(p1->maxHp, 1000);
    EXPECT_FLOAT_EQ(p1->currentKi(), 0);
    // The Ki limit comes from the new form's asset, while HP and its limit stay as they were in
    // the fight.
    EXPECT_FLOAT_EQ(p1->maxKi, 150);
    EXPECT_TRUE(rig->HasCameraTarget(fresh->transform()));
    // The count matters as well as the target itself: three would mean that the camera still
    // follows the body that was replaced.
    EXPECT_EQ(rig->targets().size(), 2u);  // the opponent and the new body
    EXPECT_EQ(Anim(p1), "buff");
    EXPECT_TRUE(fresh->animCtrl->transformedEff->isEmitting());
    // The fight goes on with the new body: the opponent's geometry finds it.
    Frames(2);
    // The distance is the new body's x less the opponent's own: -3 less 4 gives -7.
    EXPECT_NEAR(p2->inputVectorDistance.x, -3 - 4, 1e-4f);
}

TEST_F(Transformation, InPlaceFormKeepsItsBody) {
    ae::Json j = FighterJson(9);
    j["stats"]["hasTransform"] = true;
    j["stats"]["basicHeroId"] = 9;
    auto inPlace = HeroAsset::FromJson(j, "in place");
    p1->heroPrefab = inPlace;
    ae::Ref<CoreControllerV3> body = Body(p1);
    p1->TransformIntoHeroPrefab("Player", "Player");
    EXPECT_EQ(Body(p1), body.get());
    EXPECT_FLOAT_EQ(p1->currentKi(), 0);
    EXPECT_FLOAT_EQ(p1->maxKi, 200);
}

TEST_F(Transformation, BadAssetValuesFallBackAndAreLogged) {
    // The log counts over the whole run, so only the growth since this point says anything about
    // this asset.
    auto errorsBefore = ae::Log::Count(ae::LogLevel::Warn);
    ae::Json j = FighterJson(3);
    j["body"] = "NoSuchBody";
    j["stats"]["skill2Type"] = 9;
    j["stats"]["power"] = "strong";
    j["skills"]["skill1Pbs"]["class"] = "NoSuchSkill";
    auto a = HeroAsset::FromJson(j, "broken hero");
    ASSERT_NE(a, nullptr);
    // A wrong field does not reject the asset: the unknown type 9 becomes ATTACK, and text in
    // place of a number becomes 0.
    EXPECT_EQ(a->skill2Type, Skill2Type::ATTACK);
    EXPECT_FLOAT_EQ(a->power, 0);
    CoreControllerV3* b = a->Instantiate({0, 0}, 0);
    ASSERT_NE(b, nullptr);
    // Compares the exact type, since a cast would also accept a subclass. The unknown body name
    // must give the plain base body.
    EXPECT_EQ(typeid(*b), typeid(CoreControllerV3));
    // Four values were spoiled, the body, the skill type, the power and the skill class, so at
    // least four new entries are due. Checking after Instantiate also counts what is logged while
    // the body is made.
    EXPECT_GT(ae::Log::Count(ae::LogLevel::Warn), errorsBefore + 3);
    // Unlike a bad field, input that is not an object or a missing asset gives null, so callers
    // must check the result.
    EXPECT_EQ(HeroAsset::FromJson(ae::Json::array(), "not an object"), nullptr);
    EXPECT_EQ(HeroAsset::Load("HeroV3s/Hero_does_not_exist"), nullptr);
}

// Adds nothing to its base. Being a type of its own lets the cast below tell the registered class
// from the fallback body.
class LoudBody : public CoreControllerV3 {};

TEST_F(Transformation, RegisteredClassesAreMadeByName) {
    // Has to come before the asset is used, because an unknown name would fall back to the base
    // body.
    ClassRegistry::Body<LoudBody>("LoudBody");
    ae::Json j = FighterJson(4);
    j["body"] = "LoudBody";
    auto a = HeroAsset::FromJson(j, "loud");
    CoreControllerV3* b = a->Instantiate({0, 0}, 0);
    EXPECT_NE(dynamic_cast<LoudBody*>(b), nullptr);
}

// The base body's hit effects, each held by a routine across its wait: when a transformation
// replaces the body mid-wait, the effect goes back to the pool.
enum class Holder { ImpactOfShot, Explosion, EndHitSkill3, HitAttack };
struct HeldCase {
    const char* name;
    Holder holder;
};
// GoogleTest finds this overload by itself and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class BaseHeldEffects : public Arena, public testing::WithParamInterface<HeldCase> {
protected:
    // Hit effects out of the pool: its active objects that are no skill objects.
    std::vector<ae::Ref<ae::GameObject>> EffectsOut() {
        std::vector<ae::Ref<ae::GameObject>> out;
        // Skill objects are left out because the shot comes from the same pool, and counting it
        // would break the check for exactly one held effect.
        for (ae::ParticleSystem* ps : world.FindObjectsOfType<ae::ParticleSystem>())
            if (ae::GameObject* go = ps->gameObject(); pool->IsSpawned(go) && !go->GetComponent<SkillV3>())
                out.emplace_back(go);
        return out;
    }
    // Starts one effect and returns while its routine is still waiting. The two frames at the end
    // let the routine get under way without using up the wait.
    void Take(Holder h) {
        CoreControllerV3& b = *Body(p1);
        ae::Vec2 at = Body(p2)->transform()->position();
        switch (h) {
            case Holder::ImpactOfShot:  // the shot's impact, played for 0.6 s
                p1->LaunchSkill1();
                // The shot has to cross from one fighter to the other first, so this runs until a
                // hit is pending, for 120 frames at most.
                FramesUntil([&] { return p2->inputHit->pending(); }, 120);
                break;
            case Holder::Explosion:
                b.Explosion(at);
                break;
            case Holder::EndHitSkill3:
                // The routine works on an effect that is already out, so one is taken here and its
                // transform handed over. If none were to be had, the check for one held effect
                // would fail.
                if (HeldEffect::Effect e = HeldEffect::At(b.effHitSkill3, at)) {
                    b.StartCoroutine(b.EndHitSkill3Coroutine(e.object->transform()));
                }
                break;
            case Holder::HitAttack:
                b.PlayEffHitAttack(0);
                break;
        }
        Frames(2);
    }
};

TEST_P(BaseHeldEffects, TransformingMidWaitPutsTheEffectBack) {
    p2->takeHits = false;
    Place(p1, {-6, 10});
    Place(p2, {6, 10});
    ae::Json form = FighterJson(7);
    form["stats"]["hasTransform"] = true;
    form["stats"]["basicHeroId"] = 6;
    p1->heroPrefab = HeroAsset::FromJson(form, "test form");
    Frames(1);
    ae::Ref<CoreControllerV3> old = Body(p1);

    Take(GetParam().holder);
    std::vector<ae::Ref<ae::GameObject>> held = EffectsOut();
    ASSERT_EQ(held.size(), 1u) << "held across the wait";

    p1->TransformIntoHeroPrefab("Player", "Player");
    ASSERT_FALSE(old);
    Frames(1);
    // Both checks are needed: a destroyed effect would empty the Ref, and one that was never
    // returned would still count as spawned.
    ASSERT_TRUE(held[0]);  // back in the pool, not destroyed
    EXPECT_FALSE(pool->IsSpawned(held[0].get()));
}

const HeldCase kBaseHeldCases[] = {
    {"ImpactOfShot", Holder::ImpactOfShot},
    {"Explosion", Holder::Explosion},
    {"EndHitSkill3", Holder::EndHitSkill3},
    {"HitAttack", Holder::HitAttack},
};

// The lambda turns each row's name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Body, BaseHeldEffects, testing::ValuesIn(kBaseHeldCases),
                         [](const testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

}  // namespace
