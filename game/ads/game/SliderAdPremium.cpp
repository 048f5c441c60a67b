/*
 * Moves a panel in and out by relative tweens, with _Visible recording which side it is on. Both
 * directions use SlideDistance, so a slide out undoes a slide in as long as the scene and screen
 * shape stay the same.
 */
#include "game/ads/game/SliderAdPremium.h"

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "game/ads/game/ShineAdButton.h"
#include "game/core/NetworkState.h"
#include "game/frame/Global.h"

namespace {
bool InMainMenu() {
    return engine::Engine::Current().Scenes().ActiveScene().buildIndex == 1;
}
}  // namespace

float SliderAdPremium::SlideDistance() {
    const bool menu = InMainMenu();
    if (Global::GetScreenRatio() < 1.5f) return menu ? 535.0f : 636.0f;
    return menu ? 620.0f : 536.0f;
}

void SliderAdPremium::SlideIn(float time) {
    if (!Zarn::Networking::NetworkState::IsConnected()) {
        // Losing the connection also takes back a panel that is already showing; if it is out,
        // SlideOut does nothing.
        SlideOut(1.0f);
        return;
    }
    if (_Visible) return;
    glm::vec3 start = posSliderAdOut;
    // Outside the main menu the panel runs lower: y = 341 - 352 = -11.
    if (!InMainMenu()) start.y -= 352.0f;
    GetTransform().SetLocalPosition(start);
    engine::Tween::MoveBy(GetObject(), {-SlideDistance(), 0.0f, 0.0f}, time, true);
    if (ShineAdButton* shine = sliderShine.Get()) shine->StartShining();
    _Visible = true;
}

void SliderAdPremium::SlideOut(float time) {
    // The move is relative, so a second slide out without this test would push the panel further
    // away.
    if (!_Visible) return;
    engine::Tween::MoveBy(GetObject(), {SlideDistance(), 0.0f, 0.0f}, time, true);
    if (ShineAdButton* shine = sliderShine.Get()) shine->StopShining();
    _Visible = false;
}

void SliderAdPremium::SlideOutImmediately() {
    _Visible = false;
    GetObject().SetActive(false);
}
