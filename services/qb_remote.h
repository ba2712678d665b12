#pragma once
// Copies the remote settings into the services hub at start and again after a successful fetch.
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/device/remote_settings.h"

class QB_Remote : public ae::Behaviour {
public:
    // Defaults, set on the scene.
    std::string Version;
    std::string UpdateNote;
    int MaxRewardAds = -1;
    bool backupAds = false;

    void Start() override;
    void OnDestroy() override;

private:
    void AddVariable();
    void ApplyRemoteSettings(const ae::FetchResponse& response);
    ae::EventToken token_ = 0;
};
