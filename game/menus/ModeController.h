#pragma once
// The mode menus: the choice between the story map and the endless modes (ModeController, with the story
// progress) and the choice of endless mode (FreeModeController, with the best scores). Before the first race
// only the pointed-at button can be touched: the others are pushed back out of the touch layer's reach.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/TextMesh.h"

// Shows the hand and locks _Buttons while no race has been played.
void LockModeButtonsBeforeFirstRace(const std::vector<engine::Ref<engine::BoxCollider>>& buttons,
                                    const engine::Ref<engine::Object>& hand);

class ModeController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> storyProgress;
    std::vector<engine::Ref<engine::BoxCollider>> _Buttons;
    engine::Ref<engine::Object> _Hand;

    // The story button: the story mode, on the stage map.
    void OpenStory();

    const engine::MethodTable& Methods() const override;

protected:
    void OnEnable() override;
    void Start() override;
};

class FreeModeController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::TextMesh> oneWayScoreText, twoWayScoreText, timeScoreText;
    std::vector<engine::Ref<engine::BoxCollider>> _Buttons;
    engine::Ref<engine::Object> _Hand;

protected:
    void Start() override;
};
