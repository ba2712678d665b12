// The stand-alone test hero: its driver fires skill 1 once at start; each action writes its line.
#include <gtest/gtest.h>

#include "data/log_capture.h"
#include "engine/core/world.h"
#include "heroes/test_hero/test_hero_ctrl.h"
#include "heroes/test_hero/test_sample.h"

namespace {

// A test hero that keeps the default skill 2.
class PlainHero : public TestHero {
public:
    // With these bodies empty, a line logged through PlainHero can come only from the inherited
    // LaunchSkill2.
    void LaunchSkill1() override {}
    void LaunchSkill3() override {}
    void Attack() override {}
    void Flash() override {}
};

TEST(TestHeroScaffold, TheDriverFiresSkillOneOnceAndEachActionWritesItsLine) {
    ae::World world;
    LogCapture log;
    ae::GameObject* go = ae::GameObject::Create("TestHero");
    auto* sample = go->AddComponent<TestSample>();
    auto* ctrl = go->AddComponent<TestHeroCtrl>();
    // Five frames, not one: a driver that fired on each frame would log five lines and fail the
    // exact one-line comparison below.
    for (int i = 0; i < 5; ++i) world.Step(1.f / 60);
    EXPECT_EQ(ctrl->heroForTest(), sample);
    EXPECT_EQ(log.Lines(ae::LogLevel::Info), std::vector<std::string>{"sample lauch skill 1"});

    // Drops the driver's skill 1 line, so the next comparison sees only the five direct calls, in
    // call order.
    log.Clear();
    sample->LaunchSkill2();
    sample->LaunchSkill3();
    sample->Attack();
    sample->Flash();
    PlainHero plain;
    plain.LaunchSkill2();
    // The first and last entries match because the sample's skill 2 logs the same text as the
    // default that PlainHero inherits.
    EXPECT_EQ(log.Lines(ae::LogLevel::Info),
              (std::vector<std::string>{"Launch Skill 2", "sample lauch skill 3", "sample lauch Attack",
                                        "sample lauch Flash", "Launch Skill 2"}));
}

TEST(TestHeroScaffold, ADriverWithoutASampleFiresNothing) {
    ae::World world;
    LogCapture log;
    auto* ctrl = ae::GameObject::Create("Alone")->AddComponent<TestHeroCtrl>();
    // One step gives the driver its chance to fire with no hero beside it.
    world.Step(1.f / 60);
    EXPECT_EQ(ctrl->heroForTest(), nullptr);
    EXPECT_TRUE(log.Lines(ae::LogLevel::Info).empty());
}

}  // namespace
