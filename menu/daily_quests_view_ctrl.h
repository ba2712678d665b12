#pragma once
// The daily quests list. Stands in with the redraw the game state calls until the list is built.
#include "engine/core/world.h"

class DailyQuestsViewCtrl : public ae::Behaviour {
public:
    void Init() {}
};
