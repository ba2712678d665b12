/*
 * Turns a chapter and level number into a pointer position and a scroll offset. SetMapPointer
 * checks the level, places the pointer above its control and then calls SnapTo, which needs the
 * pointer already moved because it measures where it stands.
 */
#include "menu/modes/story/story_maps_ctrl.h"

#include "data/story_lvls_data.h"
#include "engine/core/log.h"

void StoryMapsCtrl::SetMapPointer(int s, int l) {
    if (!StoryLvlsData::ValidLevel(s, l) || !states[static_cast<std::size_t>(s)] ||
        !states[static_cast<std::size_t>(s)]->levelCtrls[static_cast<std::size_t>(l)]) {
        ae::Log::Error(ae::Str("Story map: no level control ", s, "-", l, " for the pointer"));
        return;
    }
    if (!mapPointer) return;
    StoryLevelCtrlV2* level = states[static_cast<std::size_t>(s)]->levelCtrls[static_cast<std::size_t>(l)].get();
    ae::Vec2 world = ae::UIRect::WorldPosition(level->gameObject());
    // In layout pixels the rise is 1.45 * 40 = 58, and 66 for level 7.
    world.y += (l == 7 ? kPointerRiseLevel7 : kPointerRise) * kUnit;
    // The pointer hangs from its parent's pivot: its anchored position is that local point.
    ae::GameObject* parent = mapPointer->transform()->parent()->gameObject();
    mapPointer->anchoredPosition = ae::UIRect::WorldToLocal(parent, world);
    SnapTo(mapPointer.get());
}

void StoryMapsCtrl::SnapTo(ae::UIRect* target) {
    if (!scrollRect || !stateView || !target) return;
    ae::GameObject* view = scrollRect->gameObject();
    const float a = ae::UIRect::WorldToLocal(view, ae::UIRect::WorldPosition(stateView->gameObject())).x;
    const float b = ae::UIRect::WorldToLocal(view, ae::UIRect::WorldPosition(target->gameObject())).x;
    // Scrolling shifts a and b alike, so their difference doesn't depend on the current offset. A
    // target 2500 right of the content's pivot in a 1240 wide view gives x = -2500 + 620 = -1880,
    // so the offset becomes 1880.
    const float x = a - b + scrollRect->ViewportSize().x / 2;
    // The scroll view keeps the map within its ends.
    scrollRect->SetOffset({-x, scrollRect->offset().y});
}
