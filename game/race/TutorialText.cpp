/*
 * Runs two clocks: one toggles the text component and restarts, the other destroys the whole
 * object once its lifetime has passed.
 */
#include "game/race/TutorialText.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/TextMesh.h"

void TutorialText::Update() {
    const float dt = engine::Time::DeltaTime();
    time += dt;
    totalTime += dt;
    if (time >= kBlinkSeconds) {
        if (engine::TextMesh* text = GetComponent<engine::TextMesh>()) text->SetEnabled(!text->Enabled());
        time = 0.0f;
    }
    if (totalTime > kLifeSeconds) engine::Destroy(&GetObject());
}
