/*
 * Steps a material's texture offset across a sheet in quarter steps. Start shows the cell the
 * fields name, then Update moves on each time the countdown runs out and finally destroys the
 * object. ToggleSmuge is a separate walk over the same x and y.
 */
#include "game/race/SmugeController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

const engine::MethodTable& SmugeController::Methods() const {
    static const auto table =
        engine::MethodTable::Of<SmugeController>({{"ToggleSmuge", &SmugeController::ToggleSmuge}});
    return table;
}

void SmugeController::ShowCell() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>())
        if (engine::Material* material = renderer->GetMaterial())
            material->SetTextureOffset("_MainTex", {x, y});
}

void SmugeController::Start() {
    ShowCell();
}

void SmugeController::Update() {
    time -= engine::Time::DeltaTime();
    if (time > 0.0f) return;
    x += 0.25f;
    // Quarters are exact in binary floating point, so y going down from 0.75 lands on exactly 0
    // and == is enough.
    if (y == 0.0f && x > 0.0f) {
        engine::Destroy(&GetObject());
        return;
    }
    if (x > 0.75f) {
        x = 0.0f;
        y -= 0.25f;
    }
    ShowCell();
    time = 0.00005f;
}

engine::Routine SmugeController::ToggleSmuge() {
    for (y = 0.75f; y >= 0.0f; y -= 0.25f) {
        for (x = 0.0f; x <= 0.75f; x += 0.25f) {
            ShowCell();
            ++i;
            engine::WaitSeconds step{0.001f};
            co_await step;
        }
    }
}
