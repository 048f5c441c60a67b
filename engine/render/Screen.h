#pragma once
// The screen the game draws on: its size in pixels and its density. The backend sets them (the window's
// drawable size); headless runs keep the defaults or set their own. One screen for the whole process.
namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    static constexpr float DefaultDpi = 160.0f;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    // A size or density that is not positive (a minimised window) keeps the last good one.
    static void SetResolution(int width, int height) {
        if (width > 0 && height > 0) {
            width_ = width;
            height_ = height;
        }
    }
    static void SetDpi(float dpi) {
        if (dpi > 0.0f) dpi_ = dpi;
    }
    static void Reset() {
        width_ = DefaultWidth;
        height_ = DefaultHeight;
        dpi_ = DefaultDpi;
    }

private:
    static inline int width_ = DefaultWidth;
    static inline int height_ = DefaultHeight;
    static inline float dpi_ = DefaultDpi;
};

}  // namespace engine
