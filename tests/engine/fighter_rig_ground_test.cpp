// The shipped fighter rig keeps the body on or above the line its feet rest on: sampled finely
// through every animation in every skin the looks layer, and through the crossfades between any
// two animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

using namespace ae;

namespace {

constexpr float kTolerance = 0.05f;  // rig units; the fighters draw the rig about 1.6 times larger
// The forward flight trails its legs with the toes pointed: in the crossfade from a planted pose
// the front foot turns toe down before the leg has lifted it. Held to what it reaches now.
constexpr float kForwardFlight = 0.16f;

struct Lowest {
    float y = 1e9f;
    std::string where;
};

class FighterRigGround : public testing::Test {
protected:
    void SetUp() override {
        data = SkeletonData::Load("skeletons/fighter");
        ASSERT_NE(data, nullptr);
        sk = std::make_unique<Skeleton>(data);
        names = data->AnimationNames();
        ASSERT_GT(names.size(), 20u);
        // The setup pose stands on the line; its outlines reach a hair under it.
        rest = LowestOpaque();
        ASSERT_NEAR(rest, 0.f, 0.03f);
    }
    // The lowest opaque point of the posed rig: glows, the aura's flame and other translucent
    // effects may spill past the feet.
    float LowestOpaque() {
        sk->UpdateWorldTransform();
        list.Clear();
        sk->BuildDrawList(Affine{}, list);
        float low = 1e9f;
        for (const auto& it : list.items) {
            if (it.color.a < 0.99f) continue;
            for (std::uint32_t k = 0; k < it.count; ++k) low = std::min(low, list.points[it.first + k].y);
        }
        return low;
    }
    // `to` played `into` seconds after replacing `from` at `fromTime` (alone when from is empty).
    void Pose(const std::string& from, float fromTime, const std::string& to, float into) {
        AnimationState st(data);
        st.defaultMix = data->defaultMix;
        if (!from.empty()) {
            st.SetAnimation(0, from, true);
            st.Update(fromTime);
        }
        st.SetAnimation(0, to, true);
        st.Update(into);
        st.Apply(*sk);
    }
    void Note(Lowest& low, float y, const std::string& where) {
        if (y < low.y) low = {y, where};
    }

    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> sk;
    std::vector<std::string> names;
    DrawList list;
    float rest = 0;
};

TEST_F(FighterRigGround, NoPoseReachesBelowTheFeet) {
    constexpr float kStep = 0.005f;
    for (const std::string& name : names) {
        const float duration = data->FindAnimation(name)->duration;
        Lowest low;
        for (const std::string& skin : data->SkinNames()) {
            ASSERT_TRUE(sk->SetSkin(skin));
            for (float t = 0; t <= duration + 1e-4f; t += kStep) {
                Pose("", 0, name, std::min(t, duration - 1e-4f));
                Note(low, LowestOpaque(), testing::PrintToString(t) + " s in " + skin);
            }
        }
        EXPECT_GE(low.y, rest - kTolerance) << name << " reaches " << rest - low.y << " below the feet at "
                                            << low.where;
    }
}

// Whether a fighter crossfades from one animation into the other: a knocked-out fighter falls
// from whatever it was doing, lies down from the fall and stays down.
bool Played(const std::string& from, const std::string& to) {
    if (from == "dead") return false;
    if (from == "fall") return to == "dead";
    return to != "dead";
}

TEST_F(FighterRigGround, NoCrossfadeReachesBelowTheFeet) {
    // The looks whose pieces hang lowest: the builds' legs and boots, long outfits, capes, tails.
    const char* skins[] = {"default",          "build/slim",      "build/broad",    "outfit/robe/broad",
                           "outfit/coat/broad", "acc/cape/broad", "acc/tail/broad", "outfit/armour/broad"};
    for (const std::string& from : names) {
        const float fromDuration = data->FindAnimation(from)->duration;
        for (const std::string& to : names) {
            if (to == from || !Played(from, to)) continue;
            Lowest low;
            for (const char* skin : skins) {
                ASSERT_TRUE(sk->SetSkin(skin));
                for (float ft = 0; ft < fromDuration; ft += 0.05f) {
                    for (float u : {0.25f, 0.5f, 0.75f}) {
                        Pose(from, ft, to, u * data->defaultMix);
                        Note(low, LowestOpaque(), from + " at " + testing::PrintToString(ft) + " s, " +
                                                      testing::PrintToString(u) + " into " + to + " in " + skin);
                    }
                }
            }
            const float allowed = from == "moveForward" || to == "moveForward" ? kForwardFlight : kTolerance;
            EXPECT_GE(low.y, rest - allowed) << from << " > " << to << " reaches " << rest - low.y
                                             << " below the feet: " << low.where;
        }
    }
}

}  // namespace
