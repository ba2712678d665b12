/*
 * Creates the objects the game starts from and wires them together. The services object comes
 * first, then the data singletons, and last the boot object with its canvas, loading view and
 * scene loader. GBoot is handed all of these, and its Start then loads the menu behind the loading
 * view.
 */
#include "services/boot_scene.h"

#include "data/db.h"
#include "data/db_update.h"
#include "data/db_quest.h"
#include "data/event_ctrl.h"
#include "data/heroes_mng.h"
#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/device/app_identity.h"
#include "engine/device/notifications.h"
#include "engine/device/scene_loader.h"
#include "engine/ui/ui.h"
#include "services/g_boot.h"
#include "services/scene_loading_ctrl.h"
#include "services/services_object.h"
#include "services/store_ctrl.h"
#include "style/style_kit.h"

namespace {
using namespace ae;

// The loading view under a canvas drawn at the boot camera's depth.
GameObject* BuildLoadingView(GameObject* parent, UIProgressBar*& progressor, UIProgressBar*& loaderBar,
                             UIProgressBar*& spare) {
    // Hands its three bars back through the reference parameters, because each goes to a different
    // owner: progressor to the view's controller, loaderBar to the scene loader and spare to
    // GBoot.
    GameObject* view = ui::Node(parent, "LoadingView", ui::Fill());
    ui::Panel(view, "Background", ui::Fill(), Color::White())->customDraw = kit::Backdrop;  // catches every tap
    ui::Label(view, "Title", ui::Center(0, 60, 1000, 120), AppIdentity::ProductName(), 88, Color::RGB(236, 242, 255),
              TextAlign::Center, true);
    ui::Label(view, "Caption", ui::Center(0, -150, 600, 30), "Loading...", 22, Color::RGB(170, 186, 220));
    progressor = ui::ProgressBar(view, "Progressor", ui::Center(0, -190, 600, 18), Color::RGB(90, 200, 255),
                                 Color::RGB(255, 255, 255, 24), 9);
    progressor->padding = 3;
    loaderBar = ui::ProgressBar(view, "SceneProgress", ui::Center(0, -214, 600, 4), Color::RGB(255, 200, 90),
                                Color::RGB(255, 255, 255, 16), 2);
    spare = ui::ProgressBar(view, "LoadingProgressor", ui::Center(0, -230, 600, 4), Color::RGB(255, 255, 255),
                            Color::Clear());
    // Kept hidden: GBoot still gets a bar it can write to, as SimulateLoading does, without
    // anything changing on screen.
    spare->gameObject()->SetActive(false);
    return view;
}
}  // namespace

bool BuildBootScene() {
    // Started from a notification (--opened-from): known before the notifier is created.
    const std::string& ch = AppOptions::Get().openedFrom;
    // An opening already recorded is kept; the option only fills in when there is none.
    if (!ch.empty() && !Notifications::OpenedFrom()) Notifications::SetOpenedFrom(ch);

    CreateServicesObject();
    // The singletons that live for the run.
    GameObject* db = GameObject::Create("Db");
    db->AddComponent<Db>();
    db->AddComponent<DbUpdate>();  // beside Db: upgrades a save of an older version
    GameObject::Create("DbQuest")->AddComponent<DbQuest>();
    GameObject::Create("HeroesMng")->AddComponent<HeroesMng>();
    GameObject::Create("EventCtrl")->AddComponent<EventCtrl>();
    GameObject::Create("StoreCtrl")->AddComponent<StoreCtrl>();

    GameObject* bootGo = GameObject::Create("GBoot");
    // Starts at the shown depth, so the loading view is up from the beginning. GBoot later drops
    // the same canvas to kHiddenDepth to uncover the scene and raises it again for the next
    // switch.
    UICanvas* camera = ui::Canvas("BootCamera", GBoot::kShownDepth);
    camera->transform()->SetParent(bootGo->transform(), false);
    UIProgressBar *progressor = nullptr, *loaderBar = nullptr, *spare = nullptr;
    GameObject* view = BuildLoadingView(camera->gameObject(), progressor, loaderBar, spare);
    auto* viewCtrl = view->AddComponentInit<SceneLoadingCtrl>([&](SceneLoadingCtrl& c) { c.progressor = progressor; });
    auto* loader = bootGo->AddComponentInit<SceneLoader>([&](SceneLoader& l) { l.progressBar = loaderBar; });
    // Added last, since its fields point at the loader, canvas and view made above. GBoot's Start
    // subscribes to the loader's failures and begins the first load, so these must be in place
    // before it runs.
    bootGo->AddComponentInit<GBoot>([&](GBoot& b) {
        b.buildIndex = 0;
        b.sceneLoader = loader;
        b.mainCamera = camera;
        b.loadingProgressor = spare;
        b.loadingViewCtrl = viewCtrl;
    });
    return true;
}
