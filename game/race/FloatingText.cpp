/*
 * Moves the text up each frame and counts its life down, fading it by its remaining share of life
 * and destroying the object at zero.
 */
#include "game/race/FloatingText.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/race/GameController.h"

void FloatingText::Start() {
    time = timeLife;
    renderers.clear();
    for (engine::Graphic* graphic : GetObject().GetComponentsInChildren<engine::Graphic>(true)) {
        // The colour is applied once, so SetColor must be called before Start to show.
        graphic->color = _Color;
        renderers.emplace_back(graphic);
    }
}

void FloatingText::Update() {
    // Hidden while the race is paused; nothing wakes it again, so it stays hidden.
    if (const GameController* race = GameController::instance; race && race->isPaused) {
        GetObject().SetActive(false);
        return;
    }
    const float t = engine::Time::DeltaTime();
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + glm::vec3(0.0f, speed * t, 0.0f));
    time -= t;
    if (time <= 0.0f) {
        engine::Destroy(&GetObject());
        return;
    }
    if (time < timeLife * 0.5f) {
        // Runs from 1 at half life to 0: with a life of 1 s, 0.25 s left gives 0.5.
        const float alpha = time / timeLife * 2.0f;
        for (const engine::Ref<engine::Graphic>& graphic : renderers)
            if (graphic) graphic->SetAlpha(alpha);
    }
}
