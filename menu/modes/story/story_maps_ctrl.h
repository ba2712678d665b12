#pragma once
// The story map's scrolled content: places the pointer above the frontier level and scrolls the
// map so that the pointer stands in the middle of the view (as far as the map goes).
#include <array>

#include "engine/core/world.h"
#include "engine/ui/ui_scroll_view.h"
#include "menu/modes/story/story_state_ctrl_v2.h"

class StoryMapsCtrl : public ae::Behaviour {
public:
    // Layout pixels of one map unit: the pointer stands 1.45 units above its level, 1.65 above
    // level 7 (a level drawn higher on the path).
    static constexpr float kUnit = 40;
    static constexpr float kPointerRise = 1.45f, kPointerRiseLevel7 = 1.65f;

    ae::Ref<ae::UIScrollView> scrollRect;
    ae::Ref<ae::UIRect> stateView;  // the scrolled content
    int stateId = 2;
    int levelId = 5;
    std::array<ae::Ref<StoryStateCtrlV2>, 4> states;
    ae::Ref<ae::UIRect> mapPointer;

    // A level outside the map is refused (logged) and nothing moves.
    void SetMapPointer(int currentState, int currentLevel);
    void SnapTo(ae::UIRect* target);
};
