#pragma once
// The animated props of a race scene (oil wells and the like): their animators are listed once a race
// exists, so the race display can hold them at pause and at the end and let them go on when play resumes.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OilWellAnimatorController : public engine::Component {
public:
    // Set in the scene; defaults to the animator on this object.
    engine::Ref<engine::Animator> _Animator;

    static inline std::vector<engine::Ref<engine::Animator>> _Animators;

    // Speed 1 (true) or 0 for every listed animator.
    static void PlayAnimations(bool state);

    engine::Routine WaitForRace();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
