// What the player sees of the race's windows: the pause window, the revive offer and the result window drawn
// over the race by the window's renderer, each a dark panel with its texts in front of the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/gl/WindowBackend.h"
#include "game/data/CarCatalogue.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/input/MultiTouchManager.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

// Builds the window and its renderer on first use and keeps them for the whole process, so the
// tests here share one.
engine::gl::WindowBackend& Backend() {
    static std::unique_ptr<engine::gl::WindowBackend> backend = [] {
        // The variables are set before the backend is built, since they steer how its window and
        // audio are opened. The last argument 0 keeps a value the caller has already set. Without
        // a display the window is drawn offscreen.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::gl::WindowBackend::Config config;
        config.window.width = 640;
        config.window.height = 360;
        config.window.hidden = true;
        config.window.vsync = false;
        config.audio = false;
        return std::make_unique<engine::gl::WindowBackend>(config);
    }();
    return *backend;
}

// A copy of the window's pixels, four bytes each, stored row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Takes y counted from the bottom, as screen points are, and turns it round for the stored
    // rows: at a height of 360, y = 0 reads row 359. A point outside the picture reads the nearest
    // edge pixel, so the picture must not be empty. Alpha is ignored and the colours are scaled to
    // 0 to 1.
    glm::vec3 At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(height - 1 - y, 0, height - 1);
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

class RaceWindowsPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a working backend there is nothing to draw with, so the rest of the setup is
        // skipped.
        ASSERT_TRUE(backend.Ok()) << backend.Error();
        platform::Prefs::Install(nullptr);
        // Makes the random choices of the race repeat from run to run, and with them the
        // background the windows are compared against.
        engine::Random::Seed(3);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        Global::playModeType = Global::one_line;
        Global::isStoryMode = false;
        Global::sceneType = Global::suburbs;
        content::Register(engine);
        // The race is loaded directly, without passing the menu, so the car data and the tables
        // are created here. They get one frame before the race scene needs them.
        CarCatalogue::Author(engine::CreateObject("CarsData").AddComponent<CarsData>());
        engine::CreateObject("TSVManager").AddComponent<TSVManager>();
        engine.Step();
        platform::Prefs::Current().SetInt(Keys::racesPlayed, 3);
        platform::Prefs::Current().SetInt(Keys::tutorialAutoTilt, 1);
        engine.Scenes().LoadNow("Hawaii_Final");
        // Waits for the race to start, at most 600 frames, then lets it run for 60 more so that
        // the first picture shows a race under way.
        for (int frame = 0; frame < 600 && !GameController::instance->GameStarted; ++frame)
            engine.Step();
        engine.Run(60);
    }
    // The time scale is static as well, so one changed by an open window would carry over to the
    // next test.
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Time::SetScale(1.0f);
    }

    // Runs one frame before drawing, so that a window opened just before the call is in the
    // picture. Two pictures are therefore at least a frame apart and need not match outside the
    // window.
    Picture Draw() {
        engine.Step();
        engine::gl::Window& window = backend.GetWindow();
        backend.Renderer().Draw(window.Width(), window.Height(), 1.0);
        return {window.Width(), window.Height(), window.ReadPixels()};
    }

    // The pixel of a point of the interface.
    glm::ivec2 Pixel(glm::vec2 interfacePoint) const {
        // The point is an offset from the interface's own position, seen through the interface
        // camera. The result is cut to whole pixels with y counted from the bottom, which is what
        // Picture::At expects.
        const engine::Camera& eye = *MultiTouchManager::instance->interfaceCamera;
        const glm::vec3 world =
            GameInterface::instance->GetTransform().Position() + glm::vec3(interfacePoint, 0.0f);
        const glm::vec3 screen = eye.WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }

    // A window is on screen when its panel darkens a patch where no text stands, against the race alone, and
    // bright text shows on it.
    static void ExpectWindow(const Picture& race, const Picture& shown, glm::ivec2 panelPatch,
                             glm::ivec2 textFrom, glm::ivec2 textTo) {
        // Averages a square of 7 by 7 pixels, 49 in all, so that a single odd pixel does not
        // decide.
        const auto light = [](const Picture& picture, glm::ivec2 at) {
            float sum = 0.0f;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const glm::vec3 c = picture.At(at.x + dx, at.y + dy);
                    sum += (c.r + c.g + c.b) / 3.0f;
                }
            return sum / 49.0f;
        };
        // A patch of brightness 0.5 in the race has to fall below 0.32. The added 0.02 leaves some
        // room where the race is already almost black.
        EXPECT_LT(light(shown, panelPatch), 0.6f * light(race, panelPatch) + 0.02f)
            << "no panel at " << panelPatch.x << "," << panelPatch.y;
        // Counts pixels that are nearly white now and were not before, so white parts of the race
        // do not pass for text. The first corner has to be the lower left one, or the loops find
        // nothing.
        int bright = 0;
        for (int y = textFrom.y; y < textTo.y; ++y)
            for (int x = textFrom.x; x < textTo.x; ++x)
                if (glm::all(glm::greaterThan(shown.At(x, y), glm::vec3(0.8f))) &&
                    !glm::all(glm::greaterThan(race.At(x, y), glm::vec3(0.8f))))
                    ++bright;
        EXPECT_GT(bright, 20) << "no text on the panel";
    }

    // Declared before the engine, so in the first test the window is opened before the engine is
    // constructed.
    engine::gl::WindowBackend& backend = Backend();
    engine::Engine engine;
};

TEST_F(RaceWindowsPictureTest, PauseWindowShowsItsTitleAndButtonsOverTheRace) {
    // Taken before the window opens, as the picture to compare with.
    const Picture race = Draw();
    GameInterface::instance->Pause();
    // "PAUSED" above the panel's middle; the restart button's blue below it.
    ExpectWindow(race, Draw(), Pixel({-250.0f, 60.0f}), Pixel({-120.0f, 80.0f}), Pixel({120.0f, 120.0f}));
}

TEST_F(RaceWindowsPictureTest, ReviveOfferAndResultWindowShowTheirTexts) {
    const Picture race = Draw();
    // The offer belongs to a race that has ended, so the end is set by hand in place of a crash.
    GameController::instance->gameOver = true;
    GameInterface::instance->OpenReviveWindow();
    engine.Run(30);
    // The title and the countdown's digit over the panel.
    ExpectWindow(race, Draw(), Pixel({-260.0f, 60.0f}), Pixel({-150.0f, 120.0f}), Pixel({150.0f, 160.0f}));

    // The offer is left unanswered for 360 frames, after which the result window has taken its
    // place. Its panel and texts are looked for at other points, higher up than those of the
    // offer.
    engine.Run(6 * 60);
    // The title and the score line of the results.
    ExpectWindow(race, Draw(), Pixel({-340.0f, 240.0f}), Pixel({-120.0f, 180.0f}), Pixel({120.0f, 280.0f}));
}

}  // namespace
