#pragma once
// Loads a scene by build index asynchronously and activates it once both the load and the
// activation delay are over; shows its progress on an optional bar and tells when a load failed.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/ui/ui_progress_bar.h"

namespace ae {

class SceneLoader : public Behaviour {
public:
    float activationDelay = 0;  // seconds of real time
    int buildIndex = 1;
    Ref<UIProgressBar> progressBar;  // the loader's own progress display
    Event<int> loadFailed;           // the build index that did not load

    void SetDelay(float seconds) { activationDelay = seconds; }
    void SetIndex(int index) { buildIndex = index; }
    // Starts loading buildIndex. While any scene switch is under way (LaunchUnderWay) the call is
    // ignored and returns false: every launch passes through here, so pressing a launch again
    // never restarts the load.
    bool Load();
    // A scene switch is under way; launchers leave the hand-over to the battle alone meanwhile.
    static bool LaunchUnderWay();
    bool loading() const { return op_ && !op_->isDone; }
    const std::shared_ptr<AsyncOperation>& operation() const { return op_; }

    void Update() override;

private:
    std::shared_ptr<AsyncOperation> op_;
    double startedAt_ = 0;
    bool reported_ = false;
};

}  // namespace ae
