/*
 * Feeds made-up SDL events through the real window backend and reads the result from the engine's
 * Input. Each test pushes events to SDL's queue, then Frame pumps them into the backend and steps
 * the engine, after which touches, keys and acceleration can be read. The window is shared by the
 * whole test program while the engine is new for each test, so held keys and bindings must be
 * undone at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "WindowFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.Ok()) << backend.Error();
        // Nothing left over from another test's events.
        Frame();
    }
    void TearDown() override {
        // The backend outlives the test, so a binding or a key left down would reach the next one.
        // Releasing what was never pressed is part of the routine, and the last Frame handles
        // these events while this test's engine still exists.
        backend.Input().BindKeyToTouch(KeyCode::UpArrow, nullptr);
        Push(Key(SDL_KEYUP, SDLK_UP));
        Push(Key(SDL_KEYUP, SDLK_LEFT));
        SDL_Event up{};
        up.type = SDL_MOUSEBUTTONUP;
        up.button.button = SDL_BUTTON_LEFT;
        Push(up);
        Frame();
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    // SDL copies the event into its queue, so passing the address of this local parameter is fine.
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
    engine::gl::WindowInput::Happenings Frame(float seconds = 1.0f / 60.0f) {
        // Pumping comes before the step so that the step sees events pushed just before this call.
        const auto happenings = backend.PumpEvents(seconds);
        engine.Step(seconds);
        return happenings;
    }

    engine::gl::WindowBackend& backend = testing_gl::SharedBackend();
    engine::Engine engine;
};

TEST_F(WindowInputTest, HeldLeftButtonIsFingerZeroFromTheBottomLeft) {
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(backend.GetWindow().Handle(), &windowW, &windowH);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = windowW / 4;
    down.button.y = windowH / 4;
    Push(down);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL reports the mouse in window units, while touches are in Screen pixels, which can differ
    // on a scaled display.
    const float scale = static_cast<float>(engine::Screen::Width()) / static_cast<float>(windowW);
    EXPECT_NEAR(Input::GetTouch(0).position.x, windowW / 4 * scale, 1.0f);
    // SDL counts y down from the top and touches count it up from the bottom. In a 320 x 180
    // window at scale 1, a click at (80, 45) becomes a touch at (80, 135).
    EXPECT_NEAR(Input::GetTouch(0).position.y, engine::Screen::Height() - windowH / 4 * scale, 1.0f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Push(up);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, BoundKeyHoldsAFingerOnItsControl) {
    backend.Input().BindKeyToTouch(KeyCode::UpArrow,
                                   [] { return std::optional<glm::vec2>(glm::vec2(300, 40)); });
    Push(Key(SDL_KEYDOWN, SDLK_UP));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(300, 40));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    Push(Key(SDL_KEYUP, SDLK_UP));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, HeldArrowTiltsThePhoneAndPKeyAsksForAPause) {
    const float upright = Input::Acceleration().x;
    EXPECT_NEAR(upright, 0.0f, 1e-4f);
    Push(Key(SDL_KEYDOWN, SDLK_LEFT));
    Frame();
    // The tilt ramps up over time, so one frame of holding is not enough.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_LT(Input::Acceleration().x, -0.45f) << "a second of holding left steers fully left";
    Push(Key(SDL_KEYDOWN, SDLK_p));
    // The pause key comes back in the result of the pump itself, so this check reads Frame's
    // return value and not Input.
    EXPECT_TRUE(Frame().pauseKey);
}

}  // namespace
