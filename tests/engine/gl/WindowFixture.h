#pragma once
// One hidden window for the tests of a program: drawn by Mesa's software renderer, on the desktop when there
// is one (Xvfb in CI) and through SDL's offscreen driver when there is none.
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "engine/gl/WindowBackend.h"

namespace testing_gl {

inline engine::gl::WindowBackend& SharedBackend() {
    static std::unique_ptr<engine::gl::WindowBackend> backend = [] {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::gl::WindowBackend::Config config;
        config.window.width = 320;
        config.window.height = 180;
        config.window.hidden = true;
        config.window.vsync = false;
        config.audio = false;
        return std::make_unique<engine::gl::WindowBackend>(config);
    }();
    return *backend;
}

}  // namespace testing_gl
