/*
 * Advances the dots on a countdown in Update, independently of the wheel routine begun in Start.
 */
#include "game/frame/LoaderController.h"

#include "engine/core/Time.h"
#include "game/frame/Spinner.h"

void LoaderController::Start() {
    StartRoutine(RotateWheel(), "RotateWheel");
}

void LoaderController::Update() {
    engine::TextMesh* label = loadingText.Get();
    if (!label) return;
    delay -= engine::Time::DeltaTime();
    // True while delay is above zero, as denorm_min is the smallest positive float.
    if (delay >= std::numeric_limits<float>::denorm_min()) return;
    // From 0 the steps give 1, 2, 3, 0.
    counter = counter >= 3 ? 0 : counter + 1;
    dots.assign(static_cast<std::size_t>(counter), '.');
    label->text = LOADING + dots;
    delay = DOT_DELAY;
}

engine::Routine LoaderController::RotateWheel() {
    return SpinWheel(loadingObject);
}

const engine::MethodTable& LoaderController::Methods() const {
    static const auto table =
        engine::MethodTable::Of<LoaderController>({{"RotateWheel", &LoaderController::RotateWheel}});
    return table;
}
