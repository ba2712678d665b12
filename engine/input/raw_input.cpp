/*
 * Keeps one process-wide input state that the platform side writes and the readers query.
 * BeginFrame clears the previous frame's edges and has to run before the new events are fed in;
 * the setters then compare each event with the held state to raise new edges.
 */
#include "engine/input/raw_input.h"

#include <algorithm>

namespace ae {
namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
struct RawState {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, 3> mHeld{}, mDown{}, mUp{};
    Vec2 mouse;
    Vec2 wheel;
    std::vector<Touch> touches;
    bool quit = false;
};
RawState& St() {
    static RawState s;
    return s;
}
// Clamps so that an out-of-range key value can't index outside the arrays.
int Idx(Key k) { return std::clamp(static_cast<int>(k), 0, kKeys - 1); }
}  // namespace

bool RawInput::GetKey(Key k) { return St().held[Idx(k)]; }
bool RawInput::GetKeyDown(Key k) { return St().down[Idx(k)]; }
bool RawInput::TakeKeyDown(Key k) {
    bool& down = St().down[Idx(k)];
    const bool was = down;
    // Only the press edge is consumed; GetKey still reports the key as held.
    down = false;
    return was;
}
bool RawInput::GetKeyUp(Key k) { return St().up[Idx(k)]; }
Vec2 RawInput::MousePosition() { return St().mouse; }
Vec2 RawInput::MouseWheel() { return St().wheel; }
bool RawInput::MouseButton(int b) { return b >= 0 && b < 3 && St().mHeld[b]; }
bool RawInput::MouseButtonDown(int b) { return b >= 0 && b < 3 && St().mDown[b]; }
bool RawInput::MouseButtonUp(int b) { return b >= 0 && b < 3 && St().mUp[b]; }
const std::vector<Touch>& RawInput::Touches() { return St().touches; }
bool RawInput::quitRequested() { return St().quit; }

void RawInput::BeginFrame() {
    auto& s = St();
    s.down.fill(false);
    s.up.fill(false);
    s.mDown.fill(false);
    s.mUp.fill(false);
    s.wheel = {0, 0};
    // A lifted finger stays in the list with down false for the frame of its release and is
    // dropped here.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(), [](const Touch& t) { return !t.down; }),
                    s.touches.end());
    for (auto& t : s.touches) t.pressedThisFrame = t.releasedThisFrame = false;
}

void RawInput::SetKey(Key k, bool d) {
    auto& s = St();
    int i = Idx(k);
    // A repeated press event while the key is held raises no new edge. A press and release between
    // two frames leaves both edges set and held false.
    if (d && !s.held[i]) s.down[i] = true;
    if (!d && s.held[i]) s.up[i] = true;
    s.held[i] = d;
}

void RawInput::SetMousePosition(Vec2 p) { St().mouse = p; }

void RawInput::SetMouseButton(int b, bool d) {
    if (b < 0 || b >= 3) return;
    auto& s = St();
    if (d && !s.mHeld[b]) s.mDown[b] = true;
    if (!d && s.mHeld[b]) s.mUp[b] = true;
    s.mHeld[b] = d;
}

void RawInput::AddMouseWheel(Vec2 n) { St().wheel = St().wheel + n; }

void RawInput::SetTouch(int id, Vec2 p, bool d) {
    auto& s = St();
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.id == id; });
    if (it == s.touches.end()) {
        // A release for a finger that isn't tracked is ignored.
        if (!d) return;
        s.touches.push_back({id, p, true, true, false});
        return;
    }
    it->position = p;
    if (!d && it->down) it->releasedThisFrame = true;
    it->down = d;
}

void RawInput::RequestQuit() { St().quit = true; }
void RawInput::Reset() { St() = RawState{}; }

}  // namespace ae
