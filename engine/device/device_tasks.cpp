/*
 * Keeps a list of delayed calls and polls, and runs those that are due from a system registered
 * with the world for as long as this object lives.
 */
#include "engine/device/device_tasks.h"

namespace ae {

DeviceTasks::DeviceTasks(World& w) : world_(w) {
    system_ = w.AddSystem(Phase::AfterUpdate, 0, [this] { Run(); });
}

DeviceTasks::~DeviceTasks() { world_.RemoveSystem(system_); }

void DeviceTasks::After(float seconds, std::function<void()> f) {
    tasks_.push_back({world_.time.frameCount, world_.time.unscaledTime + (seconds > 0 ? seconds : 0), nullptr,
                      std::move(f)});
}

void DeviceTasks::When(std::function<bool()> ready, std::function<void()> done) {
    tasks_.push_back({world_.time.frameCount, 0, std::move(ready), std::move(done)});
}

void DeviceTasks::Run() {
    const auto frame = world_.time.frameCount;
    const double now = world_.time.unscaledTime;
    // A task may add tasks; those wait for a later frame.
    std::vector<std::function<void()>> due;
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        // The frame test comes first, so After(0) waits for a later frame and ready() isn't polled
        // in the frame that added it.
        bool ready = it->frame < frame && (it->ready ? it->ready() : now + 1e-6 >= it->at);
        if (ready) {
            // Moved out and erased before running, because a running task may push to tasks_ and
            // invalidate the iterator.
            due.push_back(std::move(it->run));
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : due) f();
}

}  // namespace ae
