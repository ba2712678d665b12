#pragma once
// Fires the test hero's skill 1 once, when its scene starts; does nothing after.
#include "engine/core/world.h"

class TestHero;

class TestHeroCtrl : public ae::Cloneable<TestHeroCtrl> {
public:
    void Start() override;

    TestHero* heroForTest() const { return hero.get(); }

private:
    ae::Ref<TestHero> hero;
};
