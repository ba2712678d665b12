#pragma once
// The loading view shown while the scenes switch: one progress bar.
#include "engine/core/world.h"
#include "engine/ui/ui_progress_bar.h"

class SceneLoadingCtrl : public ae::Behaviour {
public:
    ae::Ref<ae::UIProgressBar> progressor;

    void OnDisable() override {
        if (progressor) progressor->value = 0;
    }
    void AutoLoading() {
        if (progressor) progressor->value = 1;
    }
};
