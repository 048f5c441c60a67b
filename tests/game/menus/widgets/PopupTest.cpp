/*
 * Takes one popup through a show, a back-key press and a second hide, counting the callbacks to
 * prove that opening and closing are each reported once.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "game/menus/widgets/Popup.h"

namespace {

class PopupTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ScriptedInput input;
    engine::Object& object = engine::CreateObject("Popup");
    Popup& popup = object.AddComponent<Popup>();
    engine::TextMesh& message = engine::CreateObject("Message").AddComponent<engine::TextMesh>();
};

TEST_F(PopupTest, ShowThenBackKeyHidesAndClosesOnce) {
    popup._Message = &message;
    // Switched off first, so the check after Show proves that Show itself turns the object on.
    object.SetActive(false);
    int shown = 0;
    int closed = 0;
    popup.Show(
        "No connection", "OK", [&] { ++shown; }, [&] { ++closed; });
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(message.text, "No connection");
    EXPECT_EQ(shown, 1);

    // The key is scripted, so frames have to run before the popup can react to it.
    input.PressKey(engine::KeyCode::Escape);
    engine.Run(2);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(closed, 1);
    popup.Hide();
    EXPECT_EQ(closed, 1) << "a second hide does not close again";
}

}  // namespace
