/*
 * Launches skill 1 once on the TestSample beside it, if there is one.
 */
#include "heroes/test_hero/test_hero_ctrl.h"

#include "heroes/test_hero/test_sample.h"

void TestHeroCtrl::Start() {
    hero = GetComponent<TestSample>();
    if (hero) hero->LaunchSkill1();
}
