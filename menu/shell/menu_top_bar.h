#pragma once
// The bar over every menu view: Back (on views that have a way back; the main view has the
// more-games link there), the coin and gem counters with their add buttons, and settings. It also takes the keys: Escape closes the open panel or
// goes back one view (and quits from the main view), Enter presses the view's primary action.
// While a rewarded video is up or awaits its answer, or a dialog is open, Back, Escape and Enter
// change nothing under it: the video takes Escape as its close button.
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"

class MenuTopBar : public ae::Behaviour {
public:
    ae::Ref<ae::UIButton> btnBack;
    ae::Ref<ae::UIButton> btnMoreGame;  // on the main view only

    void Update() override;
    void OnDisable() override;
    // Back: the view the current one returns to.
    void GoBack();
    // Escape: the open panel closes, else Back; false when neither applies.
    bool Escape();
    // Enter: the current view's primary button; false when it has none.
    bool PressPrimary();

    // A rewarded video on screen or awaiting its answer.
    static bool VideoUnderWay();

private:
    static bool Modal();
    bool AnyPanelOpen() const;
};
