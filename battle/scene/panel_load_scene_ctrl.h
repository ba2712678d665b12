#pragma once
// A loading panel with one progress bar.
#include "engine/core/world.h"
#include "engine/ui/ui_progress_bar.h"

class PanelLoadSceneCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UIProgressBar> loadingProgressor;

    // Fills the bar.
    void SimulateLoading();
};
