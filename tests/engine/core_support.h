#pragma once
// Helpers shared by the engine core tests: a trace of callbacks, a probe component and a log
// capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace coretest {

// Lines written by probes, in call order.
struct Trace {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    // Returns what was written since the last call and forgets it.
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        lines.clear();
        return out;
    }
    int CountOf(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
};

// Writes "<id>.<callback>" for every lifecycle callback it receives.
class Probe : public ae::Cloneable<Probe> {
public:
    Trace* trace = nullptr;
    std::string id = "p";
    int value = 0;

    void Awake() override { Put("Awake"); }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void Update() override { Put("Update"); }
    void FixedUpdate() override { Put("FixedUpdate"); }
    void LateUpdate() override { Put("LateUpdate"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Put(paused ? "Pause" : "Resume"); }

protected:
    void Put(const char* what) {
        if (trace) trace->Add(id + "." + what);
    }
};

// A probe of its own class, so that it can have its own execution order.
template <int N>
class ProbeOf : public ae::Cloneable<ProbeOf<N>, Probe> {};

template <class T = Probe>
T* AddProbe(ae::GameObject* go, Trace& trace, const std::string& id) {
    return go->AddComponentInit<T>([&](T& p) {
        p.trace = &trace;
        p.id = id;
    });
}

// Collects log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = ae::Log::AddSink([this](const ae::LogEntry& e) { lines.push_back(e.text); });
    }
    ~LogCapture() { ae::Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// A fresh world per test, current while the test runs.
class WorldTest : public ::testing::Test {
protected:
    Trace trace;  // outlives the world, whose teardown still reports to it
    ae::World world;
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace coretest
