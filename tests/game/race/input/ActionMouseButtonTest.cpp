/*
 * Checks that a mouse press on a button's collider calls the method named in the button on its
 * target component, while a press beside it does nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/race/input/ActionMouseButton.h"
#include "game/race/input/TouchRig.h"

namespace {

class Pause : public engine::Component {
public:
    int paused = 0;
    void DoPause() { ++paused; }

    const engine::MethodTable& Methods() const override {
        // The button finds its method by this name, so the key must match methodName.
        static const auto table = engine::MethodTable::Of<Pause>({{"DoPause", &Pause::DoPause}});
        return table;
    }
};

TEST(ActionMouseButtonTest, MouseDownOnItsColliderCallsTheMethodWithoutWaitingForRelease) {
    engine::Engine engine;
    TouchRig rig;
    Pause& pause = engine::CreateObject("Race").AddComponent<Pause>();
    auto& button = rig.Control<ActionMouseButton>("PauseButton", {2.0f, 2.0f});
    button.control = &pause;
    button.methodName = "DoPause";

    rig.input.MouseMove(TouchRig::Empty());
    rig.input.MouseButton(0, true);
    rig.input.MouseButton(0, false, 1);
    engine.Run(3);
    EXPECT_EQ(pause.paused, 0) << "pressed beside it";

    rig.input.MouseMove(rig.ScreenPoint(button.GetObject()));
    // No release is sent, and a second frame with the button held must not call again.
    rig.input.MouseButton(0, true);
    engine.Run(2);
    EXPECT_EQ(pause.paused, 1);
}

}  // namespace
