#pragma once
// Holds the seven unlock buttons and shows the one that matches a hero's unlock record:
// 0 unlocked, 1 coin, 2 gem, 3 video, 4 spin with a count, 5 spin without one, 6 any other.
// The one way the hero screens unlock a hero: each screen hears what its buttons changed.
#include <array>
#include <functional>

#include "engine/ui/ui_button.h"
#include "menu/hero_screens/unlock/btn_unlock.h"

class BtnUnlockStatesCtrl : public ae::Behaviour {
public:
    static constexpr int kButtons = 7;

    int currentActive = 0;
    std::array<ae::Ref<BtnUnlock>, kButtons> btns;
    ae::Ref<ae::UIButton> btnFight;  // optional: pressable only for an unlocked hero
    // Told the hero whose record a button changed (unlocked, or a video counted), after the
    // holder has shown it; the screen refreshes the rest of itself.
    std::function<void(int heroId)> onUnlockChanged;

    // The button index of a record.
    static int ButtonFor(const EntityUnlock& u);
    // Shows and fills the button of the hero's record (an unknown hero changes nothing; logged).
    void ShowUnlockState(int heroId);
    void SetSelectedCell(SelectHeroCellView* selectedCell);
    // The hero the button now shown acts for.
    int shownHeroId() const;
    // A button changed the hero's record.
    void Changed(int heroId);
};
