#pragma once
// The boot object: lives for the run and switches the menu and the battle behind the loading view.
#include "data/singleton_ultimate.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/device/scene_loader.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_progress_bar.h"
#include "services/scene_loading_ctrl.h"

class GBoot : public SingletonUltimate<GBoot> {
public:
    static constexpr float kActivationDelay = 2.f;
    static constexpr float kHideDelay = 0.2f;
    static constexpr float kShownDepth = 100.f;
    static constexpr float kHiddenDepth = -10.f;
    static constexpr const char* kSaveInUseTitle = "Save in use";
    static constexpr const char* kSaveInUseMessage =
        "Another game is running on this save.\r\nThis one can be played, but its progress will not be saved.";
    static constexpr const char* kSaveReadOnlyTitle = "Save is read-only";
    static constexpr const char* kSaveReadOnlyMessage =
        "The save folder cannot be written to.\r\nThis game can be played from the saved progress, but what it "
        "adds will not be saved.";
    static constexpr const char* kSaveUnavailableTitle = "No save";
    static constexpr const char* kSaveUnavailableMessage =
        "The save could not be opened.\r\nThis game can be played, but its progress will not be saved.";
    static constexpr const char* kSaveFailingTitle = "Progress not saved";
    static constexpr const char* kSaveFailingMessage =
        "The save could not be written (the disk may be full).\r\nYour progress is kept while the game runs and "
        "is saved as soon as writing works again.";
    static constexpr const char* kSaveReplacedTitle = "Save replaced";
    static constexpr const char* kSaveReplacedMessage =
        "The save file was replaced or removed by another program.\r\nThis game plays on, but its progress will "
        "not be saved; start the game again to play on the save now there.";
    // How often the save is looked at: writes a failing disk held back are tried again, and a
    // file replaced meanwhile is noticed.
    static constexpr float kSaveRetrySeconds = 10.f;

    // The boot object when the game started from its boot scene, else nullptr. Callers that can run
    // without the boot scene use this, never Instance() (which would make a bare one).
    static GBoot* Existing() { return ae::FindObjectOfType<GBoot>(true); }

    int buildIndex = 0;
    bool loading = true;
    ae::Ref<ae::SceneLoader> sceneLoader;
    ae::Ref<ae::UICanvas> mainCamera;  // the pass that draws the loading view, above everything
    ae::Ref<ae::UIProgressBar> loadingProgressor;
    ae::Ref<SceneLoadingCtrl> loadingViewCtrl;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadGameMenu() { LoadScene(1); }
    void LoadGamePlay() { LoadScene(2); }
    void OnSceneLoaded(const ae::SceneInfo& scene, ae::LoadSceneMode mode);
    void HideLoadingSceneView();
    void SimulateLoading() {
        if (loadingProgressor) loadingProgressor->value = 1;
    }
    void HideLoadingView() {}

private:
    void LoadScene(int index);
    void OnLoadFailed(int index);
    ae::EventToken loadedToken_ = 0;
    ae::EventToken failedToken_ = 0;
    // Tells the player, once per kind and run, on the menu, why progress is not being saved.
    void TellSaveNotice(int sceneIndex);
    ae::RoutineHandle hide_;
    unsigned toldNotices_ = 0;  // one bit per kind told
    float retryIn_ = kSaveRetrySeconds;
};
