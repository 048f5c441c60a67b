/*
 * Runs two independent activities on the badge while a pack is on offer: a countdown routine and a
 * repeating timer that starts a shake. OnEnable looks for a pack once, then either starts both or
 * hides the container. Start records the resting position, and each shake is measured from it, so
 * repeated shakes do not add up to a drift.
 */
#include "game/menus/OfferBox.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/frame/DateTimeText.h"
#include "game/menus/StarterPack.h"

void OfferBox::Start() {
    if (_Container) _StartPos = _Container->GetTransform().LocalPosition();
    started_ = true;
}

void OfferBox::OnEnable() {
    if (!StarterPack::_Pack) {
        if (_Container) _Container->SetActive(false);
        return;
    }
    if (_Container) _Container->SetActive(true);
    // The earlier repeat is dropped first, so enabling the badge again does not stack timers. The
    // first shake comes after 5 seconds, the next ones 15 seconds apart.
    CancelInvoke("Shake");
    InvokeRepeating("Shake", 5.0f, 15.0f);
    StartRoutine("Countdown");
}

engine::Routine OfferBox::Countdown() {
    for (;;) {
        engine::WaitEndOfFrame endOfFrame;
        co_await endOfFrame;
        // The badge keeps counting past zero; the banner is the one that ends the offer.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(
            TSVManager::StarterPack::HideDate() - DateTimeText::Now());
        if (_Timer) _Timer->text = StarterPack::TimerText(left);
        engine::WaitSeconds step{0.3f};
        co_await step;
    }
}

void OfferBox::Shake() {
    // ShakeRoutine uses the container without a test of its own, so it relies on this one.
    if (GetObject().ActiveInHierarchy() && _Container) StartRoutine("ShakeRoutine");
}

engine::Routine OfferBox::ShakeRoutine() {
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    engine::Transform& box = _Container->GetTransform();
    const glm::vec3 start = started_ ? _StartPos : box.LocalPosition();
    // A bob up and down over half a second, then a rock about z over a second.
    for (float step = 0.0f; step < twoPi; step += twoPi * engine::Time::DeltaTime() / 0.5f) {
        // The step is an angle: at 0.05 seconds a frame it grows by a tenth of a turn, so the bob
        // takes about ten frames and swings 5 units each way.
        box.SetLocalPosition(start + glm::vec3(0.0f, std::sin(step) * 5.0f, 0.0f));
        engine::WaitFrame frame;
        co_await frame;
    }
    // The last offset drawn falls short of a full turn and is rarely zero, so the position is put
    // back outright.
    box.SetLocalPosition(start);
    for (float step = 0.0f; step < twoPi; step += twoPi * engine::Time::DeltaTime() / 1.0f) {
        box.SetLocalRotation(
            glm::angleAxis(glm::radians(std::sin(step) * 3.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
        engine::WaitFrame frame;
        co_await frame;
    }
    box.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

const engine::MethodTable& OfferBox::Methods() const {
    static const auto table = engine::MethodTable::Of<OfferBox>({{"Shake", &OfferBox::Shake},
                                                                 {"Countdown", &OfferBox::Countdown},
                                                                 {"ShakeRoutine", &OfferBox::ShakeRoutine}});
    return table;
}
