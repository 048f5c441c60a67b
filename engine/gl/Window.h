#pragma once
// The desktop window the game draws into: an SDL window with an OpenGL 3.3 core context (functions through
// libepoxy). Its drawable size is the engine's Screen. Works on a desktop, under Xvfb and with SDL's
// offscreen video driver. One per process.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine::gl {

struct WindowConfig {
    std::string title = "Kolvo Drive";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // Not shown on screen (tests, screenshots); drawing and reading back work the same.
    bool hidden = false;
};

class Window {
public:
    // Opens the window and its context; on failure Ok() is false and Error() says why.
    explicit Window(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Ok() const { return window_ != nullptr && context_ != nullptr; }
    const std::string& Error() const { return error_; }
    SDL_Window* Handle() const { return window_; }
    void* Context() const { return context_; }

    // Pixels of the drawable area; also written to engine::Screen.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Reads the drawable size again (after a resize) and updates Screen.
    void RefreshSize();

    bool SetVsync(bool on);
    void Present();
    // The picture drawn so far (before Present): RGBA8 rows from the top.
    std::vector<std::uint8_t> ReadPixels() const;
    // The GL renderer and version, for the log.
    std::string Describe() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

}  // namespace engine::gl
