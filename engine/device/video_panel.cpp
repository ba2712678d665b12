/*
 * Builds the rewarded-video panel, counts it down in Update and reports through the caller's
 * PlayEvents. The started event comes from a deferred task, earned from the Update in which the
 * time runs out, and closed from Close, which the button and Escape share. Reaching the end does
 * not close the panel; the player still has to.
 */
#include "engine/device/video_panel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device_tasks.h"
#include "engine/input/raw_input.h"

namespace ae {
namespace {
Ref<VideoPanel> g_current;

// The "video": bands of colour sliding past, so the panel visibly plays.
void DrawBands(Renderer& r, const Rect& rc, float t) {
    r.FillRect(rc, Color::RGB(14, 16, 30));
    r.PushClip(rc);
    for (int i = 0; i < 12; ++i) {
        // Positions wrap over the width plus 110 and are shifted left by 110, so bands slide in
        // from outside the clip: at width 960 the offset runs from -110 to 960.
        float x = rc.x + std::fmod(t * 140.f + static_cast<float>(i) * 110.f, rc.w + 110.f) - 110.f;
        float hue = static_cast<float>(i % 4) / 4.f;
        r.FillRect({x, rc.y, 60, rc.h}, Color(0.25f + 0.5f * hue, 0.35f, 0.75f - 0.4f * hue, 0.8f));
    }
    r.PopClip();
}
}  // namespace

VideoPanel* VideoPanel::Open(float seconds, bool testMode, VideoSource::PlayEvents events) {
    UICanvas* canvas = ui::Canvas("RewardedVideoPanel", kDepth);
    GameObject* root = canvas->gameObject();
    DontDestroyOnLoad(root);
    ui::Panel(root, "Backdrop", ui::Fill(), Color::RGB(6, 6, 12));  // catches every tap
    auto* p = root->AddComponent<VideoPanel>();
    p->events_ = std::move(events);
    // A length of zero or less makes the first Update earn the reward.
    p->length_ = p->remaining_ = seconds > 0 ? seconds : 0;

    // The callbacks can outlive the panel, so they hold a Ref and test it before use.
    Ref<VideoPanel> self(p);
    ui::Panel(root, "Video", ui::Center(0, 10, 960, 460), Color::White())->customDraw =
        [self](Renderer& r, const Rect& rc, Color) { DrawBands(r, rc, self ? self->shown_ : 0); };
    ui::Label(root, "Title", ui::Anchor({0.5f, 1}, {0, -30}, {900, 50}), testMode ? "TEST VIDEO" : "Rewarded video",
              40, Color::White(), TextAlign::Center, true);
    p->countdown_ = ui::Label(root, "Countdown", ui::Anchor({0.5f, 0}, {0, 80}, {1000, 44}), "", 32,
                              Color::RGB(255, 220, 120), TextAlign::Center, true);
    p->progress_ = ui::ProgressBar(root, "Progress", ui::Anchor({0.5f, 0}, {0, 44}, {960, 12}),
                                   Color::RGB(255, 200, 60), Color::RGB(60, 60, 70), 6);
    p->close_ = ui::Button(root, "BtnClose", ui::Anchor({1, 1}, {-24, -24}, {72, 72}), "X", Color::RGB(40, 40, 48),
                           [self] {
                               if (self) self->Close();
                           },
                           34);
    p->Refresh();
    g_current = p;
    // Deferred so that the caller has Open's result before started is called.
    DeviceTasks::Of().After(0, [self] {
        if (self && self->events_.started) self->events_.started();
    });
    return p;
}

VideoPanel* VideoPanel::Current() { return g_current.get(); }

void VideoPanel::Refresh() {
    // Rounding up keeps the count at 1 or more while time is left: 0.2 s still shows 1.
    if (countdown_)
        countdown_->text = watched_ ? "Reward earned! Close the video to collect it."
                                    : Str("Reward in ", static_cast<int>(std::ceil(remaining_)), " s");
    if (progress_) progress_->value = length_ > 0 ? 1.f - remaining_ / length_ : 1.f;
}

void VideoPanel::Update() {
    if (closed_) return;
    // Escape (the phone's Back) is the close button's; the game under the panel never sees it.
    if (RawInput::TakeKeyDown(Key::Escape)) {
        Close();
        return;
    }
    // Unscaled time keeps the countdown independent of the game's time scale.
    float dt = Time::unscaledDeltaTime();
    shown_ += dt;
    if (!watched_) {
        remaining_ = std::max(0.f, remaining_ - dt);
        if (remaining_ <= 0) {
            // Set before the callback, so an earned handler that closes the panel still gets
            // closed(true).
            watched_ = true;
            if (events_.earned) events_.earned();
        }
    }
    Refresh();
}

void VideoPanel::Close() {
    if (closed_) return;
    closed_ = true;
    Log::Info(watched_ ? "Rewarded video closed after the end" : "Rewarded video closed early: no reward");
    // The callback and the flag are copied out first, so nothing is read from the panel after
    // Destroy. The callback runs last, when the panel is hidden and no longer current, so it may
    // open another one.
    auto closed = std::move(events_.closed);
    bool watched = watched_;
    // A newer panel may have become current; closing an older one must not clear it.
    if (g_current.get() == this) g_current.reset();
    gameObject()->SetActive(false);
    Destroy(gameObject());
    if (closed) closed(watched);
}

}  // namespace ae
