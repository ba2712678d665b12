#pragma once
// The test hero that answers each action with a line in the developer log.
#include "heroes/test_hero/test_hero.h"

class TestSample : public ae::Cloneable<TestSample, TestHero> {
public:
    void Start() override {}
    void Update() override {}
    void LaunchSkill1() override;
    void LaunchSkill3() override;
    void Attack() override;
    void Flash() override;
};
