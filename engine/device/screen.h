#pragma once
// The screen the game lays itself out on, in pixels. The picture is drawn on the renderer's
// virtual screen, so that is the default; tests (and a phone build) set their own.
namespace ae {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        if (w > 0 && h > 0) width_ = w, height_ = h;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

}  // namespace ae
