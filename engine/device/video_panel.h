#pragma once
// The local network's rewarded video: a full-screen panel that counts down the video's seconds
// and has a close button. Closing before the end gives no reward.
#include "engine/core/world.h"
#include "engine/device/device_modal.h"
#include "engine/device/video_source.h"
#include "engine/render/render_registry.h"

namespace ae {

class VideoPanel : public Behaviour, public Overlay {
public:
    static constexpr float kDepth = 1000.f;

    // Puts a new panel on screen (kept across scene loads); `started` is told in the next frame.
    static VideoPanel* Open(float seconds, bool testMode, VideoSource::PlayEvents events);
    // The panel on screen, if any.
    static VideoPanel* Current();

    float remaining() const { return remaining_; }
    bool watched() const { return watched_; }
    // The close button.
    void Close();
    Rect CloseButtonRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    float OverlayDepth() const override { return kDepth; }
    bool OverlayActive() const override { return isActiveAndEnabled(); }
    void DrawOverlay(Renderer& r) override;

private:
    VideoSource::PlayEvents events_;
    float length_ = 5.f;
    float remaining_ = 5.f;
    float shown_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    bool testMode_ = false;
    DeviceModalScope modal_;
};

}  // namespace ae
