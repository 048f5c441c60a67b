#pragma once
// The first-race lesson of the on-screen controls, step by step: throttle (manual throttle only), brake,
// then steering by tilt, buttons or swipe. It runs once per combination of throttle and steering mode, so a
// change of controls brings back the lesson for the new combination; the race does not count until it ends.
// In the very first race the player first chooses the steering on the control-choice pane.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextMesh.h"

class TutorialController : public engine::Component {
public:
    enum class TutorialMode : int { none = 0, showHint = 1, wait = 2 };
    enum class Step : int { throttle, brake, bigBrake, tilt, leftArrow, swipe, rightArrow, done };

    // Set in the scene: the lesson's own copies of the controls, its hints and texts.
    engine::Ref<engine::Object> throttleButton;
    engine::Ref<engine::Object> brakeButton;
    engine::Ref<engine::Object> leftArrowButton;
    engine::Ref<engine::Object> rightArrowButton;
    engine::Ref<engine::Object> bigButtonBrakeLeft;
    engine::Ref<engine::Object> bigButtonBrakeRight;
    engine::Ref<engine::Object> finger;
    engine::Ref<engine::Object> tiltHint;
    engine::Ref<engine::Object> hint;
    engine::Ref<engine::Object> secondHint;
    engine::Ref<engine::Object> tutorialInformation;
    engine::Ref<engine::Object> tutorialInfoBottomText;
    engine::Ref<engine::TextMesh> tutorialText;
    engine::Ref<engine::TextMesh> secondTutorialText;
    engine::Ref<engine::TextMesh> tutorialInfoTopText;

    TutorialMode tutorialMode = TutorialMode::none;
    int hintIndex = 0;
    int accelerationMode = 0;
    int steeringMode = 0;
    bool wasAutoAccelerating = true;
    // The control choice of this race has been made.
    static inline bool steeringChosen = false;

    // Whether the lesson must run now; in the very first race it also shows the control-choice pane.
    static bool ShowTutorial();
    void StartTutorial();
    // Ends the lesson; finished also starts the race and marks the combination as taught.
    void EndTutorial(bool finished);
    bool Running() const { return tutorialMode != TutorialMode::none; }
    // The step of hintIndex for the remembered modes.
    Step CurrentStep() const;
    // The stored flag of a throttle and steering combination, e.g. "tutorialAutoSwipe".
    static std::string CompletionKey(int acceleration, int steering);

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowStep(Step step);
    void WaitStep(Step step);
    void Next();
    void SetAlpha(float alpha);
    void EnableButtons(bool enable);
    void PlaceHint(engine::Object& bubble, const engine::Object& control, float dx);
    void SetHintText(const std::string& id);

    // Frames a step waits before it shows (some show one frame after they are reached).
    int showDelayFrames_ = 0;
};
