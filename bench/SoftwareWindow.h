#pragma once
// The window the benchmarks draw in: 1280 x 720 through Mesa's software renderer, no vsync, no sound and no
// debug overlay, attached to `engine` when it opened.
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/gl/WindowBackend.h"

namespace bench {

inline std::unique_ptr<engine::gl::WindowBackend> SoftwareWindow(engine::Engine& engine) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::gl::WindowBackend::Config config;
    config.window.width = 1280;
    config.window.height = 720;
    config.window.vsync = false;
    config.audio = false;
    config.debugOverlay = false;
    auto backend = std::make_unique<engine::gl::WindowBackend>(config);
    if (backend->Ok()) backend->Attach(engine);
    return backend;
}

}  // namespace bench
