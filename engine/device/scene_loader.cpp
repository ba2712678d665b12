/*
 * Starts a scene load if none is pending and follows it from Update, which moves the bar and
 * reports a failure. The operation stays held after it ends, so reported_ is what limits the
 * failure event to one per load.
 */
#include "engine/device/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ae {

bool SceneLoader::LaunchUnderWay() { return World::Exists() && World::Current().sceneLoadPending(); }

bool SceneLoader::Load() {
    if (LaunchUnderWay()) {
        Log::Info(Str("Scene ", buildIndex, " not loaded: a scene load is already under way"));
        return false;
    }
    op_ = World::Current().LoadSceneAsync(buildIndex, activationDelay);
    startedAt_ = World::Current().time.unscaledTime;
    reported_ = false;
    if (progressBar) progressBar->value = 0;
    return true;
}

void SceneLoader::Update() {
    if (!op_) return;
    if (progressBar) {
        float t = activationDelay > 0
                      ? static_cast<float>((World::Current().time.unscaledTime - startedAt_) / activationDelay)
                      : 1.f;
        // The bar follows the slower of load and delay and stops at 0.95 until done: progress 0.45
        // and t 0.8 give 0.5 * 0.95 = 0.475.
        progressBar->value = op_->isDone ? 1.f : std::min({op_->progress / 0.9f, t, 1.f}) * 0.95f;
    }
    if (op_->isDone && op_->failed && !reported_) {
        reported_ = true;
        Log::Error(Str("Scene ", op_->buildIndex, " failed to load"));
        loadFailed.Raise(op_->buildIndex);
    }
}

}  // namespace ae
