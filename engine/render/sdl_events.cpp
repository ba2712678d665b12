/*
 * Drains SDL's event queue once per Poll call and turns it into input state and pause notices.
 * Positions of the mouse and of fingers go through the renderer, so RawInput receives virtual
 * coordinates whatever the window's size. Window and app events only set flags; after each event
 * UpdatePause compares the state they give with the last one sent and tells the world of a change.
 */
#include "engine/render/sdl_events.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/raw_input.h"
#include "engine/render/renderer.h"

namespace ae {

// The three ranges rely on SDL numbering letters, 1 to 9 and F1 to F12 consecutively, and on Key
// keeping the same order: SDL_SCANCODE_C is two past A, so it gives Key::A + 2.
Key SdlEvents::MapScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + sc - SDL_SCANCODE_F1);
    switch (sc) {
        // SDL places 0 after 9, so the digit range above cannot cover it.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        default: return Key::Unknown;
    }
}

// Sends a notice only when the state differs from the last one sent, so being minimised and then
// losing focus gives one pause, not two.
void SdlEvents::UpdatePause(World& world) {
    bool p = paused();
    if (p == sentPause_) return;
    sentPause_ = p;
    world.SendApplicationPause(p);
}

// A close request only clears the result; the events queued behind it are still handled.
bool SdlEvents::Poll(const Renderer& renderer, World& world) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Held keys repeat as further key-down events; dropping them leaves one press and
                // one release.
                if (e.key.repeat) break;
                Key k = MapScancode(e.key.keysym.scancode);
                if (k != Key::Unknown) RawInput::SetKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
                RawInput::SetMousePosition(renderer.WindowToVirtual(
                    {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                if (b < 0) break;
                // The position goes in before the button, so a press is seen where it happened
                // even without a motion event first.
                RawInput::SetMousePosition(renderer.WindowToVirtual(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                RawInput::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // With flipped scrolling SDL reports the opposite sign; multiplying by -1 restores
                // the usual direction.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                RawInput::AddMouseWheel({flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives fingers as a 0..1 share of the window: 0.5 in a window 1280 wide is
                // 640, which is then converted like a mouse position.
                Vec2 ws = renderer.WindowSize();
                Vec2 p = renderer.WindowToVirtual({e.tfinger.x * ws.x, e.tfinger.y * ws.y});
                auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
                auto it = fingers_.find(id);
                if (it == fingers_.end()) {
                    // A move or lift of a finger whose press was not seen has no touch to update.
                    if (e.type != SDL_FINGERDOWN) break;
                    it = fingers_.emplace(id, nextFinger_++).first;
                }
                bool down = e.type != SDL_FINGERUP;
                RawInput::SetTouch(it->second, p, down);
                // Erased after SetTouch, which still reads the id; a later press gets a new
                // number.
                if (!down) fingers_.erase(it);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_CLOSE: open = false; break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: minimised_ = true; break;
            case SDL_APP_DIDENTERFOREGROUND: minimised_ = false; break;
            default: break;
        }
        // Checked per event, so a pause and resume within one Poll both reach the world.
        UpdatePause(world);
    }
    return open;
}

}  // namespace ae
