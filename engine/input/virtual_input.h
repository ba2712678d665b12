#pragma once
// The virtual controls: on-screen buttons and joysticks read by name, one state per frame.
//
//   auto& in = VirtualInput::Current();
//   if (in.GetButtonDown("BtnAttack")) ...        // true in exactly one frame per press
//   if (in.GetButton("BtnDefense")) ...           // true in every frame while held
//   Vec2 move = in.MoveWithFallback("JoystickMove", "Horizontal", "Vertical");
//
// A button is held while an on-screen control of that name is held by the mouse or a finger, or
// while the scripted source holds it. States are worked out once per frame, in the input phase.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace ae {

class VirtualControl;

// What tests and replays press: a held button stays held until released; a tap is held for the
// next frame only; a joystick value stays until changed.
class ScriptedInput {
public:
    void SetButton(const std::string& name, bool held);
    void Tap(const std::string& name);
    void SetJoystick(const std::string& name, Vec2 axes);
    // Called at the start of every frame, before the states are worked out.
    void SetScript(std::function<void(std::uint64_t frame, ScriptedInput&)> script);
    void Clear();

private:
    std::map<std::string, bool> held_;
    std::set<std::string> taps_;
    std::map<std::string, Vec2> sticks_;
    std::function<void(std::uint64_t, ScriptedInput&)> script_;
    friend class VirtualInput;
};

class VirtualInput : public WorldModule {
public:
    // The battle's control names.
    static constexpr const char* kJoystickMove = "JoystickMove";
    static const std::vector<std::string>& KnownButtons();  // "BtnAttack" ... "BtnTransform"

    explicit VirtualInput(World& world);
    ~VirtualInput() override;
    static VirtualInput& Current();

    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;
    // Both axes in [-1, 1]; (0, 0) while released or inside the dead zone.
    Vec2 GetJoystick(const std::string& name) const;
    float GetJoystickAxis(const std::string& name, int axis) const;  // 0 horizontal, 1 vertical

    // The keyboard decides an axis only when the joystick's value on it is exactly 0.
    static float Fallback(float joystickValue, const std::string& keyboardAxis);
    Vec2 MoveWithFallback(const std::string& joystick, const std::string& xAxis, const std::string& yAxis) const;

    ScriptedInput& scripted() { return scripted_; }

    // Works out this frame's states from the pointers, the controls and the script.
    void Update();

    void Register(VirtualControl* c);
    void Unregister(VirtualControl* c);

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    const ButtonState* Find(const std::string& name) const;

    World& world_;
    int system_ = 0;
    ScriptedInput scripted_;
    std::vector<VirtualControl*> controls_;
    std::map<std::string, ButtonState> buttons_;
    std::map<std::string, Vec2> sticks_;
    mutable std::set<std::string> warned_;
};

}  // namespace ae
