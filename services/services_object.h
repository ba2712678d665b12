#pragma once
// The boot scene's services object "interface": the hub with its companions, in their creation
// order (the hub registers first; the notifier needs it at creation).
#include "engine/core/game_object.h"

class QB_Interface;

struct ServicesObject {
    ae::GameObject* object = nullptr;
    QB_Interface* hub = nullptr;
    ae::GameObject* reporter = nullptr;  // the log viewer's object (inactive until developer mode)
};

// Creates the log viewer and the services object with the scene values of the boot scene.
ServicesObject CreateServicesObject();
