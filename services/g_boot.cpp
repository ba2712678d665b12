#include "services/g_boot.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/dialog.h"
#include "engine/input/raw_input.h"
#include "engine/store/pref_store.h"

namespace {
ae::Routine HideAfter(GBoot* boot) {
    co_await ae::WaitRealtime(GBoot::kHideDelay);
    if (boot->mainCamera) boot->mainCamera->depth = GBoot::kHiddenDepth;
    if (boot->loadingViewCtrl) boot->loadingViewCtrl->gameObject()->SetActive(false);
}
}  // namespace

void GBoot::Start() {
    ae::Ref<GBoot> self(this);
    loadedToken_ = ae::World::Current().sceneLoaded.Subscribe([self](ae::SceneInfo s, ae::LoadSceneMode m) {
        if (self) self->OnSceneLoaded(s, m);
    });
    if (sceneLoader)
        failedToken_ = sceneLoader->loadFailed.Subscribe([self](int index) {
            if (self) self->OnLoadFailed(index);
        });
    LoadGameMenu();
}

void GBoot::Update() {
    // Now and then the save is looked at: writes a failing disk held back are tried again
    // (quietly), and a file replaced meanwhile is noticed even when nothing was written.
    retryIn_ -= ae::Time::unscaledDeltaTime();
    if (retryIn_ <= 0) {
        retryIn_ = kSaveRetrySeconds;
        ae::Prefs::Get().RetryPendingWrites();
    }
    if (!loading) TellSaveNotice(ae::World::Current().activeScene().buildIndex);
}

void GBoot::TellSaveNotice(int sceneIndex) {
    using Notice = ae::PrefStore::Notice;
    if (sceneIndex != 1) return;  // told on the menu, never in a fight
    Notice n = ae::Prefs::Get().notice();
    unsigned bit = 1u << static_cast<unsigned>(n);
    if (n == Notice::None || (toldNotices_ & bit)) return;
    toldNotices_ |= bit;
    const char* title = kSaveInUseTitle;
    const char* message = kSaveInUseMessage;
    switch (n) {
    case Notice::None:
    case Notice::InUseElsewhere: break;
    case Notice::ReadOnly: title = kSaveReadOnlyTitle; message = kSaveReadOnlyMessage; break;
    case Notice::Unavailable: title = kSaveUnavailableTitle; message = kSaveUnavailableMessage; break;
    case Notice::WriteFailing: title = kSaveFailingTitle; message = kSaveFailingMessage; break;
    case Notice::Replaced: title = kSaveReplacedTitle; message = kSaveReplacedMessage; break;
    }
    ae::TwoButtonDialog::Show(title, message, {"PLAY", [] {}}, {"QUIT", [] { ae::RawInput::RequestQuit(); }});
}

void GBoot::OnDestroy() {
    if (ae::World::Exists() && loadedToken_) ae::World::Current().sceneLoaded.Unsubscribe(loadedToken_);
    if (sceneLoader && failedToken_) sceneLoader->loadFailed.Unsubscribe(failedToken_);
}

void GBoot::LoadScene(int index) {
    if (ae::SceneLoader::LaunchUnderWay()) {  // the load under way goes on as it is
        ae::Log::Info(ae::Str("Scene ", index, " not loaded: a scene load is already under way"));
        return;
    }
    loading = true;
    hide_.Stop();  // a hide still pending from the last switch would uncover this one
    if (mainCamera) mainCamera->depth = kShownDepth;
    if (loadingViewCtrl) {
        loadingViewCtrl->gameObject()->SetActive(true);
        if (loadingViewCtrl->progressor) loadingViewCtrl->progressor->value = 1;
    }
    if (!sceneLoader) {
        ae::Log::Error("GBoot has no scene loader; the scene cannot be loaded");
        return;
    }
    sceneLoader->SetDelay(kActivationDelay);
    sceneLoader->SetIndex(index);
    sceneLoader->Load();
}

void GBoot::OnSceneLoaded(const ae::SceneInfo& scene, ae::LoadSceneMode) {
    loading = false;
    HideLoadingSceneView();
    // A save that is not being kept (in use elsewhere, read-only, failing, replaced): the player
    // hears of it once, on the menu as it comes up.
    TellSaveNotice(scene.buildIndex);
}

void GBoot::HideLoadingSceneView() {
    hide_.Stop();
    hide_ = StartCoroutine(HideAfter(this));
}

void GBoot::OnLoadFailed(int index) {
    // Never leave the player behind the loading view: hide it, and go back to the menu.
    loading = false;
    int active = ae::World::Current().activeScene().buildIndex;
    if (index != 1 && active != 1) {
        ae::Log::Warn(ae::Str("Returning to the menu after scene ", index, " failed to load"));
        LoadGameMenu();
        return;
    }
    HideLoadingSceneView();
}
