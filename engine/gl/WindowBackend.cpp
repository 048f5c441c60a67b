/*
 * Ties a window, its renderer, input, sound and overlay to an engine's frame. PumpEvents gathers
 * the input, Render draws in the render phase, and EndFrame marks the picture as pending. That
 * picture waits in the back buffer until the next Render, which hands ShowLastFrame to the
 * renderer as a callback to present it.
 */
#include "engine/gl/WindowBackend.h"

#include <SDL.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gl/PngFile.h"
#include "engine/input/Input.h"

namespace engine::gl {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

// The window comes first because the renderer needs its GL context. A failure in either sets
// error_ and leaves the later members null, which is why Attach and PumpEvents test Ok() before
// going on. Failed audio only resets audio_, so the backend still counts as working.
WindowBackend::WindowBackend(const Config& config) {
    window_ = std::make_unique<Window>(config.window);
    if (!window_->Ok()) {
        error_ = window_->Error();
        return;
    }
    Log::Info("window: " + window_->Describe());
    renderer_ = std::make_unique<SceneRenderer>();
    if (!renderer_->Ok()) {
        error_ = renderer_->Error();
        return;
    }
    input_ = std::make_unique<WindowInput>(window_->Handle());
    if (config.audio) {
        audio_ = std::make_unique<SdlAudio>();
        if (!audio_->Ok()) {
            Log::Warning(audio_->Error() + "; playing without sound");
            audio_.reset();
        }
    }
    if (config.debugOverlay) overlay_ = std::make_unique<DebugOverlay>(window_->Handle(), window_->Context());
}

WindowBackend::~WindowBackend() {
    // The hooks capture `this`, so they have to be gone before the members are.
    Detach();
    // GL objects go while their context still exists.
    overlay_.reset();
    renderer_.reset();
    audio_.reset();
    input_.reset();
    window_.reset();
}

void WindowBackend::Attach(Engine& engine) {
    // Drops the hooks of an earlier Attach, which would otherwise draw each frame twice.
    Detach();
    if (!Ok()) return;
    engine_ = &engine;
    renderHook_ = engine.AddHook(FramePhase::Render, [this] { Render(); });
    endHook_ = engine.AddHook(FramePhase::EndOfFrame, [this] { EndFrame(); });
}

void WindowBackend::Detach() {
    if (!engine_) return;
    // An engine that is gone took its hooks with it.
    if (Engine::HasCurrent() && &Engine::Current() == engine_) {
        engine_->RemoveHook(renderHook_);
        engine_->RemoveHook(endHook_);
    }
    engine_ = nullptr;
}

WindowInput::Happenings WindowBackend::PumpEvents(float seconds, bool feedInput) {
    WindowInput::Happenings happenings;
    if (!Ok()) return happenings;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (overlay_) overlay_->Handle(event);
        input_->Handle(event, happenings);
    }
    // Done after the loop, so a drag that queues many size events reads the size once.
    if (happenings.resized) window_->RefreshSize();
    input_->SetMouseCaptured(overlay_ && overlay_->WantsMouse());
    // With feedInput false the events are still tracked, but the tilt stands still and the
    // engine's input is left alone.
    if (feedInput && Engine::HasCurrent()) input_->Write(engine::Input::Pending(), seconds);
    return happenings;
}

void WindowBackend::RequestScreenshot(std::filesystem::path file) {
    screenshot_ = std::move(file);
    screenshotResult_.reset();
}

void WindowBackend::Render() {
    const auto start = Clock::now();
    window_->RefreshSize();
    presentSeconds_ = 0.0;
    renderer_->Draw(window_->Width(), window_->Height(), Time::UnscaledSinceStart(),
                    [this] { ShowLastFrame(); });
    if (overlay_) overlay_->Draw();
    // Presenting runs inside Draw, so its time is taken out: 12 ms in all with 8 ms of presenting
    // counts as 4 ms of drawing.
    drawSeconds_ = Since(start) - presentSeconds_;
}

void WindowBackend::ShowLastFrame() {
    // Nothing is pending on the first frame, and clearing the flag keeps one picture from being
    // swapped twice.
    if (!framePending_) return;
    framePending_ = false;
    const auto start = Clock::now();
    window_->Present();
    presentSeconds_ = Since(start);
}

void WindowBackend::EndFrame() {
    if (audio_) audio_->Update(AudioDevice::Current());
    // Read before the swap, while the picture is still in the back buffer; afterwards the buffer's
    // contents are undefined.
    if (screenshot_) {
        std::string error;
        const bool written =
            WritePng(*screenshot_, window_->Width(), window_->Height(), window_->ReadPixels(), error);
        screenshotResult_ = written ? std::string() : error;
        screenshot_.reset();
    }
    // Shown in the next render phase, once that frame is worked out: the software renderer finishes this
    // picture meanwhile.
    framePending_ = true;
}

}  // namespace engine::gl
