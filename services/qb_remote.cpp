/*
 * Fills the hub's version, notes, cap and network choice, with this component's fields as the
 * fallbacks. The same copy runs before the fetch and after its success, so the hub need not wait
 * for the network.
 */
#include "services/qb_remote.h"

#include "engine/core/log.h"
#include "services/qb_interface.h"

void QB_Remote::Start() {
    AddVariable();
    ae::Ref<QB_Remote> self(this);
    // Subscribed before the fetch starts, so its completion cannot be missed.
    token_ = ae::RemoteSettings::fetchCompleted().Subscribe([self](const ae::FetchResponse& r) {
        if (self) self->ApplyRemoteSettings(r);
    });
    ae::RemoteSettings::FetchAsync();
}

void QB_Remote::OnDestroy() {
    if (token_) ae::RemoteSettings::fetchCompleted().Unsubscribe(token_);
    token_ = 0;
}

void QB_Remote::AddVariable() {
    auto* hub = QB_Interface::Current();
    if (!hub) {
        ae::Log::Warn("QB_Remote: no services hub to receive the remote settings");
        return;
    }
    hub->Version = ae::RemoteSettings::GetString("Version", Version);
    hub->UpdateNote = ae::RemoteSettings::GetString("UpdateNote", UpdateNote);
    int cap = ae::RemoteSettings::GetInt("MaxRewardAds", MaxRewardAds);
    // The hub takes -1 as no cap, so lower values have no meaning: a remote -5 is replaced by the
    // component's own MaxRewardAds.
    if (cap < -1) {
        ae::Log::Warn(ae::Str("Remote setting MaxRewardAds ", cap, " is below -1; using ", MaxRewardAds));
        cap = MaxRewardAds;
    }
    hub->maxRewardPerDay = cap;
    hub->backupAds = ae::RemoteSettings::GetBool("BackupAds", backupAds);
}

void QB_Remote::ApplyRemoteSettings(const ae::FetchResponse& response) {
    if (response.status == ae::FetchStatus::Success)
        AddVariable();
    else
        ae::Log::Warn("Remote settings not applied: Failure (" + response.message + ")");
}
