#pragma once
// The story map (node "ModeStory"). Stands in with the selection the story launch reads until
// the map is built.
#include "engine/core/world.h"

class StoryControllerV2 : public ae::Behaviour {
public:
    inline static ae::Ref<StoryControllerV2> Instance;
    int selectedStateId = 0;
    int selectedLevel = 0;

    void Awake() override { Instance = this; }
};
