#pragma once
// A two-button dialog drawn in the game, above everything else. The newest dialog on screen takes
// the pointer; pressing either button closes it, then runs that button's action.
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/device/device_modal.h"
#include "engine/render/render_registry.h"

namespace ae {

class TwoButtonDialog : public Behaviour, public Overlay {
public:
    static constexpr float kDepth = 1100.f;
    struct Button {
        std::string label;
        std::function<void()> action;
    };

    static TwoButtonDialog* Show(const std::string& title, const std::string& message, Button confirm,
                                 Button cancel);
    static TwoButtonDialog* Current();  // the newest on screen

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const Button& button(int i) const { return i == 0 ? confirm_ : cancel_; }
    // 0 the confirm button, 1 the cancel button.
    void Press(int index);
    Rect ButtonRect(int index) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    float OverlayDepth() const override { return kDepth + static_cast<float>(order_) * 0.01f; }
    bool OverlayActive() const override { return isActiveAndEnabled(); }
    void DrawOverlay(Renderer& r) override;

private:
    Rect Box() const;
    std::string title_, message_;
    Button confirm_, cancel_;
    bool done_ = false;
    int order_ = 0;
    DeviceModalScope modal_;
};

}  // namespace ae
