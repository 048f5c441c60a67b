/*
 * Runs the game in a desktop window: arrow keys act as fingers on the race controls, window events
 * become pause, focus and quit, and each frame is timed. BeforeFrame handles the events ahead of
 * the game's work, and AfterFrame counts the frame from an end-of-frame hook. RunWindow drives its
 * own loop and calls BeforeFrame itself; a session made with the public constructor runs it as an
 * input feeder, inside frames that its owner steps. done_ tells either kind of loop to stop.
 * Finish comes last and turns the outcome into an exit status.
 */
#include "app/WindowApp.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gl/WindowBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The screen point of an on-screen control (the race's throttle, brakes and arrows, found by name): the
// middle of its collider as the camera that sees its layer shows it. None while the control is hidden.
std::optional<glm::vec2> ControlPoint(std::initializer_list<const char*> names) {
    // The names are alternatives in order of preference: the first one with an enabled collider
    // whose centre is on screen wins.
    for (const char* name : names) {
        const engine::Object* control = engine::FindObject(name);
        if (!control) continue;
        const auto* collider = control->GetComponent<engine::BoxCollider>();
        if (!collider || !collider->Enabled()) continue;
        const std::vector<engine::Camera*> cameras = engine::Camera::InDrawOrder();
        // The camera drawn last is the one on top.
        for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
            if (!(*it)->CullingMask().Contains(control->Layer())) continue;
            const glm::vec3 point = (*it)->WorldToScreenPoint(collider->WorldBounds().center);
            // Off screen on the topmost camera that sees the control, it counts as hidden: lower
            // cameras are not tried, and the search moves on to the next name.
            if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(engine::Screen::Width()) ||
                point.y > static_cast<float>(engine::Screen::Height()))
                break;
            return glm::vec2(point);
        }
    }
    return std::nullopt;
}

// The peak resident memory as Linux reports it, in kB after the six characters of the label:
// 204800 gives 200. Where the file or the line is missing the result is 0.
double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

}  // namespace

WindowSession::WindowSession(engine::Engine& engine, const WindowOptions& options)
    : WindowSession(engine, options, true) {}

// pumpInFrame is false when the caller runs BeforeFrame itself; registering the feeder as well
// would pump the events twice a frame.
WindowSession::WindowSession(engine::Engine& engine, const WindowOptions& options, bool pumpInFrame)
    : engine_(engine), options_(options) {
    engine::gl::WindowBackend::Config config;
    config.window.width = options.width;
    config.window.height = options.height;
    config.window.fullscreen = options.fullscreen;
    config.window.vsync = options.vsync;
    backend_ = std::make_unique<engine::gl::WindowBackend>(config);
    // No hook or feeder exists after this return, so the caller has to check Ok before it runs any
    // frames.
    if (!backend_->Ok()) return;
    if (!options.viewOnly) {
        using engine::KeyCode;
        auto& input = backend_->Input();
        input.BindKeyToTouch(KeyCode::UpArrow, [] { return ControlPoint({"Throttle"}); });
        // Whichever of the two brakes is on screen takes the finger.
        input.BindKeyToTouch(KeyCode::DownArrow, [] { return ControlPoint({"Brake", "BigBrake"}); });
        // The arrows show only when the player steers with buttons; otherwise the keys tilt the phone.
        input.BindKeyToTouch(KeyCode::LeftArrow, [] { return ControlPoint({"LeftArrow"}); });
        input.BindKeyToTouch(KeyCode::RightArrow, [] { return ControlPoint({"RightArrow"}); });
    }
    backend_->Attach(engine);
    if (pumpInFrame)
        feeder_ = engine::Input::AddFeeder(
            [this](engine::InputState&) { BeforeFrame(engine::Time::UnscaledDeltaTime()); });
    endHook_ = engine.AddHook(engine::FramePhase::EndOfFrame, [this] { AfterFrame(); });
    // AfterFrame asks for the picture one frame ahead of the last. A run of a single frame has no
    // frame before it, so the request is made here.
    if (options_.frames == 1 && !options_.screenshot.empty())
        backend_->RequestScreenshot(options_.screenshot);
    // The first frame is measured from this point, so the scene load in RunWindow counts towards
    // it.
    frameStart_ = Clock::now();
    periodStart_ = frameStart_;
}

WindowSession::~WindowSession() {
    // An engine that is gone took its hooks and feeders with it.
    if (!engine::Engine::HasCurrent() || &engine::Engine::Current() != &engine_) return;
    // The feeder and the hook capture this session, so leaving them on a living engine would have
    // it call into a destroyed object.
    if (feeder_) engine::Input::RemoveFeeder(feeder_);
    if (endHook_) engine_.RemoveHook(endHook_);
}

bool WindowSession::Ok() const {
    return backend_->Ok();
}

const std::string& WindowSession::Error() const {
    return backend_->Error();
}

void WindowSession::BeforeFrame(float seconds) {
    const auto happenings = backend_->PumpEvents(seconds, !options_.viewOnly);
    if (happenings.quit) {
        // done_ stops the loops that watch the session, while Quit tells the rest of the program.
        done_ = true;
        engine::Application::Quit();
    }
    // A scripted run (a frame count) plays on whatever the desktop does with its window.
    const bool scripted = options_.frames > 0;
    // The pause key is a toggle and works in scripted runs too, unlike the two window states
    // below.
    if (happenings.pauseKey) keyPaused_ = !keyPaused_;
    // The event holds a value only when the state changed, so the last known state stays in the
    // member between events.
    if (happenings.minimised && !scripted) minimised_ = *happenings.minimised;
    if (happenings.focused && !scripted) {
        unfocused_ = !*happenings.focused;
        engine_.SetFocused(*happenings.focused);
    }
    const bool paused = keyPaused_ || minimised_ || unfocused_;
    // Three causes share one pause, and the engine and the sound hear only of changes. A window
    // that regains focus while the key pause holds therefore stays paused.
    if (paused != appPaused_) {
        appPaused_ = paused;
        engine_.SetPaused(paused);
        if (auto* audio = backend_->Audio()) audio->SetPaused(paused);
    }
}

void WindowSession::AfterFrame() {
    const auto now = Clock::now();
    // Measured from the end of one frame to the end of the next, so it includes any waiting
    // between them.
    const double frame = Seconds(now - frameStart_);
    frameStart_ = now;
    // Both totals take the same figures: period_ restarts with each report, run_ keeps adding up
    // for the closing one.
    for (Totals* totals : {&period_, &run_}) {
        ++totals->frames;
        totals->frame += frame;
        totals->draw += backend_->DrawSeconds();
        totals->present += backend_->PresentSeconds();
        totals->worst = std::max(totals->worst, frame);
        totals->drawCalls += backend_->Renderer().LastCounts().drawCalls;
        totals->triangles += backend_->Renderer().LastCounts().triangles;
    }
    // Checked only as a frame ends, so a period lasts a second or a little more.
    if (options_.stats && Seconds(now - periodStart_) >= 1.0) Report(false);
    ++frames_;
    if (options_.frames > 0) {
        // The request has to be in place before the last frame is drawn. With 10 frames it is made
        // once 9 are counted, and the tenth ends the run.
        if (frames_ + 1 == options_.frames && !options_.screenshot.empty())
            backend_->RequestScreenshot(options_.screenshot);
        if (frames_ >= options_.frames) done_ = true;
    }
}

void WindowSession::Report(bool closing) {
    const Totals& t = closing ? run_ : period_;
    // Guards the divisions below, the integer ones for draw calls and triangles included.
    if (t.frames > 0) {
        const double n = t.frames;
        const double frame = t.frame / n * 1000.0;
        // Logic is not timed itself but is what drawing leaves of the frame: 16 ms with 5 ms of
        // draw and 7 ms of swap leaves 4 ms. It is held at 0 when the drawing times exceed the
        // frame.
        const double drawing = (t.draw + t.present) / n * 1000.0;
        std::fprintf(
            stderr,
            "stats%s: %d frames, %.1f fps, frame %.2f ms = logic %.2f ms + drawing %.2f ms (swap %.2f ms), "
            "worst %.2f ms, %ld draw calls and %ld triangles a frame",
            closing ? " (whole run)" : "", t.frames, frame > 0.0 ? 1000.0 / frame : 0.0, frame,
            std::max(frame - drawing, 0.0), drawing, t.present / n * 1000.0, t.worst * 1000.0,
            t.drawCalls / t.frames, t.triangles / t.frames);
        // Continues the same output line, which is why the newline is printed separately.
        if (closing) std::fprintf(stderr, ", peak memory %.0f MB", PeakMegabytes());
        std::fprintf(stderr, "\n");
    }
    period_ = {};
    periodStart_ = Clock::now();
}

void WindowSession::RequestScreenshot(const std::string& file) {
    backend_->RequestScreenshot(file);
}

const std::optional<std::string>& WindowSession::ScreenshotResult() const {
    return backend_->ScreenshotResult();
}

// Returns 0 on success and 1 when the window did not open or a requested screenshot failed.
int WindowSession::Finish() {
    if (!Ok()) return 1;
    backend_->Detach();
    if (options_.stats) Report(true);
    if (!options_.screenshot.empty()) {
        // No value means that no picture was taken, an empty text means success, and anything else
        // is the error message.
        const auto& result = backend_->ScreenshotResult();
        if (!result) {
            std::fprintf(stderr, "error: no screenshot was taken (the run ended before its last frame)\n");
            return 1;
        }
        if (!result->empty()) {
            std::fprintf(stderr, "error: %s\n", result->c_str());
            return 1;
        }
    }
    return 0;
}

int RunWindow(engine::Engine& engine, const WindowOptions& options) {
    // False, because the loop below pumps the events, and has to do so even while no frames run.
    WindowSession session(engine, options, false);
    if (!session.Ok()) {
        std::fprintf(stderr, "error: the window did not open: %s\n", session.Error().c_str());
        return 1;
    }
    engine.Scenes().LoadNow(0);
    // Started after the scene has loaded, so the load does not lengthen the first step.
    auto last = Clock::now();
    while (!session.Done() && !engine::Application::QuitRequested()) {
        const auto now = Clock::now();
        // Real frame times, but a stall (a drag of the window, a debugger) is not one giant step.
        const float seconds = options.frames > 0
                                  ? engine::Engine::DefaultFrameSeconds
                                  : static_cast<float>(std::clamp(Seconds(now - last), 0.0, 0.1));
        // Moved on during a pause as well, so the first step after it covers only the last short
        // wait and not the whole pause.
        last = now;
        session.BeforeFrame(seconds);
        // A quit found in these events ends the run before another step.
        if (session.Done()) break;
        // The loop keeps coming back to BeforeFrame from here, which is how the event that ends
        // the pause gets noticed.
        if (session.appPaused_) {
            // A paused phone game gets no frames; the window waits for the player.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        engine.Step(seconds);
    }
    return session.Finish();
}
