#pragma once
// Everything the engine needs to play in a desktop window: the window and its GL context, the renderer, the
// window's input, the speaker and the debug overlay. Attached to an engine it draws the frame in the render
// phase (a screenshot asked for is taken at the end of that frame) and shows it in the next render phase,
// once that frame is worked out: the game's next step and the renderer's preparation run while the software
// renderer finishes the picture. The caller pumps the events before each step. Destroy it (or Detach) before
// the engine it is attached to.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/gl/DebugOverlay.h"
#include "engine/gl/SceneRenderer.h"
#include "engine/gl/SdlAudio.h"
#include "engine/gl/Window.h"
#include "engine/gl/WindowInput.h"

namespace engine {
class Engine;
}

namespace engine::gl {

class WindowBackend {
public:
    struct Config {
        WindowConfig window;
        bool audio = true;
        bool debugOverlay = true;
    };

    explicit WindowBackend(const Config& config);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // False, with the reason, when the window or its renderer could not be made.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    void Attach(Engine& engine);
    void Detach();

    // Reads the window's events into the current engine's input for the coming frame (unless `feedInput` is
    // false: the window then only shows the game), moving the tilt on by `seconds`; returns what happened to
    // the window.
    WindowInput::Happenings PumpEvents(float seconds, bool feedInput = true);

    // Written at the end of the next frame; the result comes back through ScreenshotResult.
    void RequestScreenshot(std::filesystem::path file);
    // Empty while none was taken yet; then "" for success or the error.
    const std::optional<std::string>& ScreenshotResult() const { return screenshotResult_; }

    // Seconds the last frame spent drawing (the render phase) and showing the frame before it (swap, vsync
    // wait).
    double DrawSeconds() const { return drawSeconds_; }
    double PresentSeconds() const { return presentSeconds_; }

    Window& GetWindow() { return *window_; }
    WindowInput& Input() { return *input_; }
    SceneRenderer& Renderer() { return *renderer_; }
    SdlAudio* Audio() { return audio_.get(); }

private:
    void Render();
    void EndFrame();
    // Puts the last finished frame on the screen, if it is not there yet.
    void ShowLastFrame();

    std::unique_ptr<Window> window_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<DebugOverlay> overlay_;
    std::string error_;
    Engine* engine_ = nullptr;
    int renderHook_ = 0;
    int endHook_ = 0;
    bool framePending_ = false;
    std::optional<std::filesystem::path> screenshot_;
    std::optional<std::string> screenshotResult_;
    double drawSeconds_ = 0.0;
    double presentSeconds_ = 0.0;
};

}  // namespace engine::gl
