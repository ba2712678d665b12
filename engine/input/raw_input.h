#pragma once
// Keyboard and pointer state for this frame, fed by the platform (SDL events) or by a script.
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ae {

enum class Key {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down, Space, Enter, Escape, Tab, Backspace, Backquote,
    LeftShift, RightShift, LeftCtrl, RightCtrl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

struct Touch {
    int id = 0;
    Vec2 position;  // virtual-screen pixels
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// The platform writes into it between frames; readers see one frame's state.
class RawInput {
public:
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);  // pressed this frame
    // Pressed this frame and not yet taken by another reader; takes it, so that readers after
    // this one see no press of k in this frame (a modal on top keeps its key from those below).
    static bool TakeKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static Vec2 MousePosition();    // virtual-screen pixels
    static bool MouseButton(int b = 0);
    static bool MouseButtonDown(int b = 0);
    static bool MouseButtonUp(int b = 0);
    // The mouse wheel's travel this frame in notches: y > 0 away from the player (scroll up),
    // x > 0 to the right.
    static Vec2 MouseWheel();
    static const std::vector<Touch>& Touches();  // fingers; the mouse is not included
    static bool quitRequested();

    // Platform side
    static void BeginFrame();  // clears the per-frame edges
    static void SetKey(Key k, bool down);
    static void SetMousePosition(Vec2 p);
    static void SetMouseButton(int b, bool down);
    static void AddMouseWheel(Vec2 notches);
    static void SetTouch(int id, Vec2 p, bool down);
    static void RequestQuit();
    static void Reset();
};

}  // namespace ae
