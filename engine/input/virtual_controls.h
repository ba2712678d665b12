#pragma once
// On-screen controls, drawn by the camera whose mask has their layer (the controls camera) and
// pressed by the mouse or by fingers. A pointer that goes down on a control holds it until it
// goes up, wherever it moves meanwhile.
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/event.h"
#include "engine/render/render_registry.h"

namespace ae {

class VirtualControl : public Drawable {
public:
    // The name read through VirtualInput; empty takes the object's name.
    std::string controlName;
    // The camera it is drawn and hit-tested with; empty takes the highest-depth camera that
    // draws its layer.
    Ref<Camera> camera;
    bool interactable = true;

    const std::string& name() const { return controlName.empty() ? gameObject()->name : controlName; }
    bool held() const { return pointer_ != kNoPointer || tapped_; }
    CameraView InputView() const;
    // Whether a virtual-screen point lies on the control.
    virtual bool HitTest(Vec2 screen) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void Pressed(Vec2 /*screen*/) {}
    virtual void Dragged(Vec2 /*screen*/) {}
    virtual void Released(bool /*inside*/) {}

private:
    static constexpr int kNoPointer = -0x7fffffff;
    int pointer_ = kNoPointer;
    bool tapped_ = false;  // pressed and released between two frames
    friend class VirtualInput;
};

// A round button with a label.
class VirtualButton : public VirtualControl {
public:
    float radius = 1.f;  // world units of its camera, times the object's scale
    std::string label;
    Color normalColor = Color::RGB(255, 255, 255, 200);
    Color pressedColor = Color::RGB(200, 200, 200, 255);
    Color labelColor = Color::RGB(20, 20, 30);

    // Colour edits show once applied.
    void ApplyColors();
    Color shownColor() const { return held() ? shownPressed_ : shownNormal_; }

    Event<> onPointerDown;  // a pointer went down on it
    Event<> onPointerUp;    // that pointer went up
    Event<> onClick;        // ... on the button

    bool HitTest(Vec2 screen) const override;
    void Draw(Renderer& r, const CameraView& view) override;
    void Awake() override { ApplyColors(); }

protected:
    void Pressed(Vec2 screen) override;
    void Released(bool inside) override;

private:
    Color shownNormal_, shownPressed_;
};

// A base with a knob; the value is the knob's offset over the base radius.
class VirtualJoystick : public VirtualControl {
public:
    float radius = 1.5f;      // base, world units times the object's scale
    float knobRadius = 0.6f;
    float deadZone = 0.1f;    // values shorter than this read 0
    Color baseColor = Color::RGB(255, 255, 255, 90);
    Color knobColor = Color::RGB(255, 255, 255, 200);

    Vec2 value() const { return value_; }
    bool HitTest(Vec2 screen) const override;
    void Draw(Renderer& r, const CameraView& view) override;

protected:
    void Pressed(Vec2 screen) override { Dragged(screen); }
    void Dragged(Vec2 screen) override;
    void Released(bool inside) override;

private:
    Vec2 knob_{0, 0};   // clamped offset shown
    Vec2 value_{0, 0};  // with the dead zone
};

}  // namespace ae
