#pragma once
// Feeds SDL's events into RawInput (keys, the mouse in virtual coordinates, touches) and turns
// the window being minimised or losing focus into the world's application pause notice.
#include <cstdint>
#include <map>

namespace ae {

class Renderer;
class World;
enum class Key;

class SdlEvents {
public:
    // Handles every pending event. Returns false once the window was closed.
    bool Poll(const Renderer& renderer, World& world);
    bool paused() const { return minimised_ || !focused_; }

    static Key MapScancode(int sdlScancode);

private:
    void UpdatePause(World& world);
    bool minimised_ = false;
    bool focused_ = true;
    bool sentPause_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> our touch id
    int nextFinger_ = 1;
};

}  // namespace ae
