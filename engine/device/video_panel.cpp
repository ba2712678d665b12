#include "engine/device/video_panel.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device_tasks.h"
#include "engine/input/raw_input.h"

namespace ae {
namespace {
Ref<VideoPanel> g_current;
}

VideoPanel* VideoPanel::Open(float seconds, bool testMode, VideoSource::PlayEvents events) {
    auto* go = GameObject::Create("RewardedVideoPanel");
    DontDestroyOnLoad(go);
    auto* p = go->AddComponent<VideoPanel>();
    p->events_ = std::move(events);
    p->length_ = p->remaining_ = seconds > 0 ? seconds : 0;
    p->testMode_ = testMode;
    g_current = p;
    Ref<VideoPanel> self(p);
    DeviceTasks::Of().After(0, [self] {
        if (self && self->events_.started) self->events_.started();
    });
    return p;
}

VideoPanel* VideoPanel::Current() { return g_current.get(); }

void VideoPanel::OnEnable() {
    World::Current().Module<RenderRegistry>().AddOverlay(this);
    modal_.Enter();
}

void VideoPanel::OnDisable() {
    if (auto* r = World::Current().FindModule<RenderRegistry>()) r->RemoveOverlay(this);
    modal_.Leave();
}

Rect VideoPanel::CloseButtonRect() const { return {Renderer::kVirtualWidth - 96, 24, 72, 72}; }

void VideoPanel::Update() {
    if (closed_) return;
    float dt = Time::unscaledDeltaTime();
    shown_ += dt;
    if (!watched_) {
        remaining_ = std::max(0.f, remaining_ - dt);
        if (remaining_ <= 0) {
            watched_ = true;
            if (events_.earned) events_.earned();
        }
    }
    if (RawInput::MouseButtonDown(0) && CloseButtonRect().Contains(RawInput::MousePosition())) Close();
}

void VideoPanel::Close() {
    if (closed_) return;
    closed_ = true;
    Log::Info(watched_ ? "Rewarded video closed after the end" : "Rewarded video closed early: no reward");
    auto closed = std::move(events_.closed);
    bool watched = watched_;
    if (g_current.get() == this) g_current.reset();
    gameObject()->SetActive(false);
    Destroy(gameObject());
    if (closed) closed(watched);
}

void VideoPanel::DrawOverlay(Renderer& r) {
    const float W = Renderer::kVirtualWidth, H = Renderer::kVirtualHeight;
    r.FillRect({0, 0, W, H}, Color::RGB(6, 6, 12));
    // The "video": bands of colour sliding past, so the panel visibly plays.
    Rect screen{160, 120, W - 320, H - 260};
    r.PushClip(screen);
    for (int i = 0; i < 12; ++i) {
        float x = screen.x + std::fmod(shown_ * 140.f + i * 110.f, screen.w + 110.f) - 110.f;
        float hue = static_cast<float>(i % 4) / 4.f;
        r.FillRect({x, screen.y, 60, screen.h}, Color(0.25f + 0.5f * hue, 0.35f, 0.75f - 0.4f * hue, 0.8f));
    }
    r.PopClip();
    r.DrawRect(screen, Color::RGB(200, 200, 220), 3);
    r.DrawText(testMode_ ? "TEST VIDEO" : "Rewarded video", {W / 2, 60}, 40, Color::White(), TextAlign::Center, true);
    char buf[64];
    if (watched_)
        std::snprintf(buf, sizeof buf, "Reward earned! Close the video to collect it.");
    else
        std::snprintf(buf, sizeof buf, "Reward in %d s", static_cast<int>(std::ceil(remaining_)));
    r.DrawText(buf, {W / 2, H - 110}, 32, Color::RGB(255, 220, 120), TextAlign::Center, true);
    // Progress of the video.
    float t = length_ > 0 ? 1.f - remaining_ / length_ : 1.f;
    r.FillRect({screen.x, H - 60, screen.w, 12}, Color::RGB(60, 60, 70));
    r.FillRect({screen.x, H - 60, screen.w * Clamp01(t), 12}, Color::RGB(255, 200, 60));
    Rect b = CloseButtonRect();
    r.FillCircle(b.Center(), b.w / 2, Color::RGB(40, 40, 48));
    r.DrawCircle(b.Center(), b.w / 2, Color::White(), 3);
    r.DrawLine({b.x + 22, b.y + 22}, {b.x + b.w - 22, b.y + b.h - 22}, Color::White(), 5);
    r.DrawLine({b.x + b.w - 22, b.y + 22}, {b.x + 22, b.y + b.h - 22}, Color::White(), 5);
}

}  // namespace ae
