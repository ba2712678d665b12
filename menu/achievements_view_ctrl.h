#pragma once
// The achievements list. Stands in with the redraw the game state calls until the list is built.
#include "engine/core/world.h"

class AchievementsViewCtrl : public ae::Behaviour {
public:
    void Init() {}
};
