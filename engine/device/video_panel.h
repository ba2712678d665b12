#pragma once
// The local network's rewarded video: a full-screen panel above the game that counts down the
// video's seconds and has a close button. Closing before the end gives no reward. The panel
// catches every tap while it is up, and takes Escape as its close button.
#include "engine/core/world.h"
#include "engine/device/video_source.h"
#include "engine/ui/ui.h"

namespace ae {

class VideoPanel : public Behaviour {
public:
    static constexpr float kDepth = 1000.f;

    // Puts a new panel on screen (kept across scene loads); `started` is told in the next frame.
    static VideoPanel* Open(float seconds, bool testMode, VideoSource::PlayEvents events);
    // The panel on screen, if any.
    static VideoPanel* Current();

    float remaining() const { return remaining_; }
    bool watched() const { return watched_; }
    UIButton* closeButton() const { return close_.get(); }
    // The close button's action.
    void Close();

    void Update() override;

private:
    void Refresh();
    VideoSource::PlayEvents events_;
    float length_ = 5.f;
    float remaining_ = 5.f;
    float shown_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    Ref<UILabel> countdown_;
    Ref<UIProgressBar> progress_;
    Ref<UIButton> close_;
};

}  // namespace ae
