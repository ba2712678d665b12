#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() { Show(); co_await Wait(0.5f); Hide(); }
//   auto h = StartCoroutine(Blink());   // runs Show() before returning
//
// A function returning Routine gives a routine positioned before its first step; starting it
// on a Behaviour runs that first step at once. Waits use scaled game time unless named Realtime.
#include <coroutine>
#include <functional>
#include <memory>

namespace ae {

class Behaviour;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        auto h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

enum class WaitKind { None, NextFrame, Scaled, Realtime, Until, Routine };

struct RoutineState {
    Routine::Handle h;
    Behaviour* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;
    std::uint64_t suspendFrame = 0;
    std::function<bool()> until;
    std::weak_ptr<RoutineState> awaited;
    bool executing = false;
    bool stopped = false;
    bool done = false;
};

// A handle to a started routine. An empty or finished handle does nothing when stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool running() const {
        auto s = s_.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return running(); }
    void Stop();
    void reset() { s_.reset(); }
    const std::weak_ptr<RoutineState>& state() const { return s_; }

    // Awaiting a handle waits until that routine has finished or was stopped.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> s_;
};

struct WaitSeconds {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitCondition {
    std::function<bool()> done;
    bool await_ready() const { return done(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which s seconds of scaled time have passed; s <= 0: next frame.
inline WaitSeconds Wait(float s) { return {s, false}; }
inline WaitSeconds WaitRealtime(float s) { return {s, true}; }
inline WaitSeconds NextFrame() { return {0.0, false}; }
inline WaitCondition WaitUntil(std::function<bool()> f) { return {std::move(f)}; }
inline WaitCondition WaitWhile(std::function<bool()> f) {
    return {[f = std::move(f)] { return !f(); }};
}

// Small routines for delayed calls: f runs in the next frame, or after s seconds of real time.
Routine CallNextFrame(std::function<void()> f);
Routine CallAfterRealtime(float s, std::function<void()> f);

}  // namespace ae
