#pragma once
// Work the device layer finishes on the main thread in a later frame: calls delayed in real time
// and polls of background work. Kept by the world; runs once a frame, after Update.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace ae {

class DeviceTasks : public WorldModule {
public:
    explicit DeviceTasks(World& w);
    ~DeviceTasks() override;
    static DeviceTasks& Of(World& w = World::Current()) { return w.Module<DeviceTasks>(); }

    // Calls f in the first frame, after this one, in which `seconds` of real time have passed.
    void After(float seconds, std::function<void()> f);
    // Calls done once ready() holds, checked once a frame from the next frame on.
    void When(std::function<bool()> ready, std::function<void()> done);
    std::size_t Pending() const { return tasks_.size(); }

private:
    struct Task {
        std::uint64_t frame;
        double at;
        std::function<bool()> ready;
        std::function<void()> run;
    };
    void Run();
    World& world_;
    int system_ = 0;
    std::vector<Task> tasks_;
};

}  // namespace ae
