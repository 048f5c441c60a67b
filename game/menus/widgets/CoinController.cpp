/*
 * Counts frames in framePeriodCurrent and, on every framePeriod-th one, moves the texture by one
 * strip frame and advances counter. That counter alone decides when the next coin starts and when
 * this one hides.
 */
#include "game/menus/widgets/CoinController.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

void CoinController::Start() {
    // A coin already started by the one before it has animate set and is not started twice.
    if (!animate) StartAnimation();
    delta = frameCount > 0 ? 1.0f / static_cast<float>(frameCount) : 0.0f;
}

void CoinController::SetOffsetX(float x) {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (engine::Material* material = renderer ? renderer->GetMaterial() : nullptr)
        material->SetTextureOffset("_MainTex", {x, 0.0f});
}

void CoinController::StartAnimation() {
    SetOffsetX(0.0f);
    GetObject().SetActive(true);
    animate = true;
}

void CoinController::StopAnimation() {
    GetObject().SetActive(false);
    animate = false;
}

void CoinController::Update() {
    const int step = framePeriodCurrent++;
    // A period below one (a scene slip) steps every frame rather than dividing by zero.
    if (framePeriod > 1 && step % framePeriod != 0) return;
    // With 16 frames delta is 0.0625, so counter 4 gives the offset 0.25.
    if (frameCount > 0)
        SetOffsetX(std::fmod(delta * static_cast<float>(counter), static_cast<float>(frameCount)));
    if (counter >= frameCount * count) GetObject().SetActive(false);
    // The counter only grows, so this holds in a single step and the next coin is started once.
    if (CoinController* next = coin.Get(); next && counter == 4) next->StartAnimation();
    counter += 1;
}

const engine::MethodTable& CoinController::Methods() const {
    static const auto table =
        engine::MethodTable::Of<CoinController>({{"StartAnimation", &CoinController::StartAnimation},
                                                 {"StopAnimation", &CoinController::StopAnimation}});
    return table;
}
