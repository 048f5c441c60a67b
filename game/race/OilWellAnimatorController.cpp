/*
 * Keeps one static list of animators for all instances: each adds its own from a routine and
 * removes it when destroyed, while PlayAnimations sets the speed of the whole list at once.
 */
#include "game/race/OilWellAnimatorController.h"

#include <algorithm>

#include "game/race/GameController.h"

void OilWellAnimatorController::Awake() {
    if (!_Animator) _Animator = GetComponent<engine::Animator>();
}

void OilWellAnimatorController::Start() {
    StartRoutine(WaitForRace(), "WaitForRace");
}

engine::Routine OilWellAnimatorController::WaitForRace() {
    // Checked anew each frame, as the race may come into being after this object.
    while (!_Animator || !GameController::instance) {
        engine::WaitFrame frame;
        co_await frame;
    }
    engine::Animator* animator = _Animator.Get();
    const bool listed =
        std::any_of(_Animators.begin(), _Animators.end(),
                    [animator](const engine::Ref<engine::Animator>& ref) { return ref == animator; });
    if (!listed) _Animators.push_back(animator);
}

void OilWellAnimatorController::OnDestroy() {
    engine::Animator* animator = _Animator.Get();
    // References that have gone empty are cleared out along with this one.
    std::erase_if(_Animators,
                  [animator](const engine::Ref<engine::Animator>& ref) { return !ref || ref == animator; });
}

void OilWellAnimatorController::PlayAnimations(bool state) {
    for (const auto& ref : _Animators)
        if (engine::Animator* animator = ref.Get()) animator->speed = state ? 1.0f : 0.0f;
}
