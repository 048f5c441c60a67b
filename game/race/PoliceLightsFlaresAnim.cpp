/*
 * Recomputes both material alphas from scene time on every update, keeping no phase between
 * frames.
 */
#include "game/race/PoliceLightsFlaresAnim.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace {

// Multiplies seconds inside the sine, so one full cycle takes 2π/7, about 0.9 s.
constexpr float kPulsesPerSecond = 7.0f;

}  // namespace

void PoliceLightsFlaresAnim::Update() {
    const float s = static_cast<float>(engine::Time::SinceSceneLoaded());
    redAlpha = std::sin(kPulsesPerSecond * s + 2.0f * std::numbers::pi_v<float>);
    blueAlpha = std::sin(kPulsesPerSecond * s + std::numbers::pi_v<float>);
    if (policeRed) policeRed->SetColor("_Color", {1.0f, 0.0f, 0.0f, redAlpha});
    if (policeBlue) policeBlue->SetColor("_Color", {0.0f, 0.0f, 1.0f, blueAlpha});
}
