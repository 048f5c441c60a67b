#pragma once
// kolvo-drive in a desktop window. WindowSession puts a window on an engine that something else steps: it
// feeds the window's input into each frame, draws it, shows it, takes the screenshot asked for and keeps the
// frame statistics. RunWindow is the game's own window loop: from the start scene, one step per displayed
// frame at the real frame time, until the window closes (or for a number of frames, then a screenshot).
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
namespace gl {
class WindowBackend;
}
}  // namespace engine

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Prints, once a second and at the end, how a frame's time splits into game logic and drawing.
    bool stats = false;
    // Written after the last frame; needs frames > 0.
    std::string screenshot;
    // 0: until the window is closed. With a count the frames step at the fixed frame time, so a screenshot
    // shows the same moment on every machine.
    int frames = 0;
    // No keyboard, mouse or touch reaches the game (another driver plays it); the window only shows it.
    bool viewOnly = false;
};

class WindowSession {
public:
    WindowSession(engine::Engine& engine, const WindowOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // False, with the reason, when no window could be opened.
    bool Ok() const;
    const std::string& Error() const;
    // The window was closed, or the frame count is reached.
    bool Done() const { return done_; }
    // 0 when the screenshot (if any) was written, 1 otherwise; prints the closing statistics.
    int Finish();
    // A screenshot at the end of the next frame, besides the one of the options; its result is empty until
    // it was taken, then "" or the error.
    void RequestScreenshot(const std::string& file);
    const std::optional<std::string>& ScreenshotResult() const;

private:
    WindowSession(engine::Engine& engine, const WindowOptions& options, bool pumpInFrame);
    void BeforeFrame(float seconds);
    void AfterFrame();
    void Report(bool closing);

    engine::Engine& engine_;
    WindowOptions options_;
    std::unique_ptr<engine::gl::WindowBackend> backend_;
    int feeder_ = 0;
    int endHook_ = 0;
    int frames_ = 0;
    bool done_ = false;
    bool keyPaused_ = false;
    bool minimised_ = false;
    bool unfocused_ = false;
    bool appPaused_ = false;
    std::chrono::steady_clock::time_point frameStart_;
    std::chrono::steady_clock::time_point lastInput_;
    // Sums since the last report and over the whole run, in seconds.
    struct Totals {
        int frames = 0;
        double frame = 0.0;
        double draw = 0.0;
        double present = 0.0;
        double worst = 0.0;
        long drawCalls = 0;
        long triangles = 0;
    };
    Totals period_;
    Totals run_;
    std::chrono::steady_clock::time_point periodStart_;

    friend int RunWindow(engine::Engine& engine, const WindowOptions& options);
};

// Boots the game from the start scene in a window; the exit status (1 when the window could not open or the
// screenshot could not be written).
int RunWindow(engine::Engine& engine, const WindowOptions& options);
