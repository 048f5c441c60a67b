/*
 * Finds the stretch under the camera's centre late in the frame and swaps grounds and clear colour
 * only when it changes.
 */
#include "game/menus/stage/MapGround.h"

void MapGround::OnEnable() {
    // No stretch has index -1, so the call below applies its choice anew.
    current_ = -1;
    LateUpdate();
}

void MapGround::LateUpdate() {
    const engine::Camera* eye = camera.Get();
    if (!eye || stretches.empty()) return;
    const float x = eye->GetTransform().Position().x;
    int stretch = 0;
    // Starts must ascend: with 0, 100 and 200, an x of 150 gives stretch 1.
    while (stretch + 1 < static_cast<int>(stretches.size()) &&
           x >= stretches[static_cast<std::size_t>(stretch + 1)].fromX)
        ++stretch;
    if (stretch != current_) Show(stretch);
}

void MapGround::Show(int stretch) {
    current_ = stretch;
    for (int i = 0; i < static_cast<int>(stretches.size()); ++i) {
        const Stretch& s = stretches[static_cast<std::size_t>(i)];
        if (s.whole) s.whole->SetActive(i != stretch);
        if (s.light) s.light->SetActive(i == stretch);
    }
    if (engine::Camera* eye = camera.Get())
        eye->SetBackgroundColor(stretches[static_cast<std::size_t>(stretch)].plain);
}
