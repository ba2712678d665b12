#pragma once
// A plain component left on hero 05's charged-skill look: no fields, and its creation and frame
// steps do nothing. It is no skill object, so no body launches it.
#include "engine/core/world.h"

class Skill2V3_Hero05 : public ae::Cloneable<Skill2V3_Hero05, ae::Behaviour> {
public:
    void Awake() override {}
    void Update() override {}
};
