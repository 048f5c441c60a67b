/*
 * Teaches the controls as a small state machine. StartTutorial holds the race back and fixes the
 * modes; after that each Update asks CurrentStep for the step and either shows it (ShowStep) or
 * waits for the player to perform it (WaitStep). Next moves hintIndex on and returns to showing,
 * while the final steering step calls EndTutorial, which stores the combination as taught and
 * starts the race. The interface, the race and the car are looked up afresh where they are used,
 * and each may be absent.
 */
#include "game/race/TutorialController.h"

#include <array>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/Global.h"
#include "game/menus/widgets/Pulsing.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/RaceTexts.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;
using Step = TutorialController::Step;

// Compared with the absolute turnValue of the car, so tilting or swiping to either side counts.
constexpr float kTiltEnough = 0.25f;
constexpr float kSwipeEnough = 0.15f;
constexpr float kHintAbove = 100.0f;
constexpr float kSwipeHintAbove = 150.0f;
constexpr float kFingerBelow = 124.0f;

GameInterface* Display() {
    return GameInterface::instance;
}

PlayerCarControl* Car() {
    GameController* race = GameController::instance;
    return race ? race->playerObj.Get() : nullptr;
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The controls are of different component types, hence the template. A missing control, or one
// without a box collider, is passed over.
template <class T>
void EnableCollider(const engine::Ref<T>& control, bool enabled) {
    if (!control) return;
    if (engine::BoxCollider* collider = control->template GetComponent<engine::BoxCollider>())
        collider->SetEnabled(enabled);
}

// The Pulsing component is added the first time a pulse is wanted and afterwards only switched, so
// repeated calls never stack a second one. Switching off an object that has none adds nothing.
void Pulse(const engine::Ref<engine::Object>& object, bool on) {
    if (!object) return;
    Pulsing* pulsing = object->GetComponent<Pulsing>();
    if (!pulsing && on) pulsing = &object->AddComponent<Pulsing>();
    if (pulsing) pulsing->SetEnabled(on);
}

// A missing button reads as not pressed, so a step that waits for it keeps waiting.
template <class T>
bool IsPressed(const engine::Ref<T>& button) {
    if (!button) return false;
    // TurnButton names its flag differently. The branch has to be constexpr, because the discarded
    // one would not compile for a type without that field.
    if constexpr (std::is_same_v<T, TurnButton>)
        return button->buttonPressed;
    else
        return button->isPressed;
}

}  // namespace

const engine::MethodTable& TutorialController::Methods() const {
    static const auto table = engine::MethodTable::Of<TutorialController>({
        {"StartTutorial", &TutorialController::StartTutorial},
    });
    return table;
}

void TutorialController::Awake() {
    // The flag is static and outlives the controller, so without this reset a choice made under an
    // earlier controller would still count.
    steeringChosen = false;
}

// Any acceleration other than 1 counts as automatic, and a steering value outside 0..2 as tilt:
// (1, 2) gives "tutorialNormalSwipe", (0, 7) gives "tutorialAutoTilt".
std::string TutorialController::CompletionKey(int acceleration, int steering) {
    static const char* const kSteering[] = {"Tilt", "Buttons", "Swipe"};
    const int s = steering >= 0 && steering <= 2 ? steering : 0;
    return std::string(acceleration == 1 ? "tutorialNormal" : "tutorialAuto") + kSteering[s];
}

// More than a query: it can open the pane, set steeringChosen and release the race. When the pane
// is opened, steeringChosen stays false, and Update idles until it is set elsewhere.
bool TutorialController::ShowTutorial() {
    if (Global::RacesPlayed() == 1 && !steeringChosen) {
        if (GameInterface* display = Display(); display && display->paneControllsSelect)
            display->paneControllsSelect->SetActive(true);
    } else {
        // There is no choice to wait for here; Update would never reach the first step if this
        // stayed false.
        steeringChosen = true;
    }
    const platform::Prefs& prefs = platform::Prefs::Current();
    const int a = prefs.GetInt(Keys::acceleration, 0);
    const int s = prefs.GetInt(Keys::steering, 0);
    // A combination that was never finished has no stored flag and reads as 0, which asks for the
    // lesson.
    if (prefs.GetInt(CompletionKey(a, s), 0) == 0) return true;
    // With nothing to teach, StartTutorial returns at once and EndTutorial never runs, so the race
    // is made ready and the steering released here.
    if (GameController* race = GameController::instance) {
        race->gameReady = true;
        race->blockTurning(false);
    }
    return false;
}

// Calling it again restarts the lesson at the first step with the preferences of that moment. The
// modes are copied into members so that the steps and the completion key stay consistent with each
// other until the end.
void TutorialController::StartTutorial() {
    if (!ShowTutorial()) return;
    // EndTutorial switches this object off after a finished lesson.
    GetObject().SetActive(true);
    GameInterface* display = Display();
    GameController* race = GameController::instance;
    if (display && display->pauseButton) display->pauseButton->SetActive(false);
    if (race) race->gameReady = false;
    hintIndex = 0;
    showDelayFrames_ = 0;
    const platform::Prefs& prefs = platform::Prefs::Current();
    accelerationMode = prefs.GetInt(Keys::acceleration, 0);
    // Taken from the preference and not from the car, whose own flag is cleared below and would
    // give the wrong answer on a second start.
    wasAutoAccelerating = accelerationMode == 0;
    steeringMode = prefs.GetInt(Keys::steering, 0);
    PlayerCarControl* car = Car();
    if (car) car->autoAcceleration = false;
    SetAlpha(1.0f);
    // All controls go dead first; ShowStep then revives them one at a time, and those already
    // taught stay usable.
    EnableButtons(false);
    // A leftover turn could otherwise pass the tilt or swipe threshold before the player has done
    // anything.
    if (car) car->turnValue = 0.0f;
    if (race) {
        race->blockTurning(true);
        race->tutorial = true;
    }
    tutorialMode = TutorialMode::showHint;
}

// Builds the list for the remembered modes and picks entry hintIndex. Manual throttle with buttons
// gives throttle, brake, leftArrow, rightArrow, the longest list, so index 2 is leftArrow and
// index 4 is done. Automatic throttle with buttons gives bigBrake, leftArrow, rightArrow; with
// tilt it is just brake, tilt.
Step TutorialController::CurrentStep() const {
    const bool buttons = steeringMode == 1;
    const Step steering = steeringMode == 0 ? Step::tilt : buttons ? Step::leftArrow : Step::swipe;
    // Asked every frame: the steps are laid out in place.
    std::array<Step, 4> steps{};
    std::size_t count = 0;
    if (accelerationMode == 1) steps[count++] = Step::throttle;
    steps[count++] = accelerationMode != 1 && buttons ? Step::bigBrake : Step::brake;
    steps[count++] = steering;
    if (buttons) steps[count++] = Step::rightArrow;
    return hintIndex >= 0 && hintIndex < static_cast<int>(count) ? steps[static_cast<std::size_t>(hintIndex)]
                                                                  : Step::done;
}

void TutorialController::Update() {
    const GameController* race = GameController::instance;
    if (tutorialMode == TutorialMode::none || !steeringChosen || (race && race->isPaused)) return;
    const Step step = CurrentStep();
    // The last step normally ends the lesson from WaitStep; this catches a hintIndex outside the
    // list.
    if (step == Step::done) {
        EndTutorial(true);
        return;
    }
    if (tutorialMode == TutorialMode::showHint)
        ShowStep(step);
    else
        WaitStep(step);
}

// Each early return leaves tutorialMode at showHint, so the next Update tries the same step again.
// Only reaching the end switches to waiting.
void TutorialController::ShowStep(Step step) {
    GameInterface* display = Display();
    if (!display) return;
    const bool oneFrameLater = step == Step::throttle || step == Step::bigBrake || step == Step::swipe;
    // The first call only raises the counter and the next one shows the step. The counter is then
    // cleared, so that a later delayed step gets its own frame of waiting.
    if (oneFrameLater && showDelayFrames_ == 0) {
        showDelayFrames_ = 1;
        return;
    }
    if (step == Step::brake && !display->isInterfaceReady) return;
    showDelayFrames_ = 0;
    Show(hint, true);
    switch (step) {
        case Step::throttle:
            // Two objects stand for one control: the interface's button takes the touch and
            // positions the hint, while the lesson's own copy does the pulsing. The other button
            // steps work the same way.
            EnableCollider(display->throttleButton, true);
            Pulse(throttleButton, true);
            if (hint && display->throttleButton) PlaceHint(*hint, display->throttleButton->GetObject(), 0.0f);
            SetHintText("tutorial_acc");
            break;
        case Step::brake:
            EnableCollider(display->brakeButton, true);
            Pulse(brakeButton, true);
            if (hint && display->brakeButton) PlaceHint(*hint, display->brakeButton->GetObject(), 50.0f);
            SetHintText("tutorial_slowDown");
            break;
        case Step::bigBrake:
            // One control is enabled, but it is pictured on both sides, so each copy gets its own
            // pulse and its own bubble.
            EnableCollider(display->bigBrakeButton, true);
            Show(bigButtonBrakeRight, true);
            Pulse(bigButtonBrakeRight, true);
            if (hint && bigButtonBrakeRight) PlaceHint(*hint, *bigButtonBrakeRight, 0.0f);
            SetHintText("tutorial_slowDown");
            Show(bigButtonBrakeLeft, true);
            Pulse(bigButtonBrakeLeft, true);
            Show(secondHint, true);
            if (secondHint && bigButtonBrakeLeft) PlaceHint(*secondHint, *bigButtonBrakeLeft, 0.0f);
            if (secondTutorialText) secondTutorialText->text = RaceTexts::Get("tutorial_slowDown");
            break;
        case Step::tilt:
            Show(tutorialInformation, false);
            // Tilting has no control to point at, so the common bubble switched on above gives way
            // to tiltHint.
            Show(hint, false);
            Show(tiltHint, true);
            break;
        case Step::leftArrow:
            EnableCollider(display->leftArrow, true);
            Show(tutorialInformation, false);
            Pulse(leftArrowButton, true);
            if (hint && display->leftArrow) PlaceHint(*hint, display->leftArrow->GetObject(), 50.0f);
            SetHintText("tutorial_turnLeft");
            break;
        case Step::swipe:
            if (display->swipe) display->swipe->enable = true;
            Show(tutorialInformation, false);
            if (display->swipe) {
                // Bubble and finger are placed from the position of the swipe area: with its y at
                // 200 the bubble sits at 350 and the finger at 76. The finger keeps its own z, so
                // its depth does not change.
                const glm::vec3 area = display->swipe->GetTransform().Position();
                if (hint) hint->GetTransform().SetPosition(area + glm::vec3(0.0f, kSwipeHintAbove, 0.0f));
                if (finger) {
                    const float z = finger->GetTransform().Position().z;
                    finger->GetTransform().SetPosition({area.x, area.y - kFingerBelow, z});
                    finger->SetActive(true);
                }
            }
            SetHintText("tutorial_swipeCar");
            break;
        case Step::rightArrow:
            EnableCollider(display->rightArrow, true);
            Pulse(rightArrowButton, true);
            // The shift is opposite to that of the left arrow's bubble.
            if (hint && display->rightArrow) PlaceHint(*hint, display->rightArrow->GetObject(), -50.0f);
            SetHintText("tutorial_turnRight");
            break;
        case Step::done:
            break;
    }
    tutorialMode = TutorialMode::wait;
}

// Runs each frame until the step's condition holds; returning without Next or EndTutorial means
// waiting on.
void TutorialController::WaitStep(Step step) {
    GameInterface* display = Display();
    GameController* race = GameController::instance;
    const PlayerCarControl* car = Car();
    if (!display) return;
    const bool steering = step == Step::tilt || step == Step::leftArrow || step == Step::swipe;
    // StartTutorial blocked turning, so the player cannot steer during the throttle and brake
    // steps. rightArrow is not listed because leftArrow comes before it and has already lifted the
    // block.
    if (steering && race) race->blockTurning(false);
    // Without a car the turn reads as 0, which passes neither threshold.
    const float turn = car ? std::abs(car->turnValue) : 0.0f;
    switch (step) {
        case Step::throttle:
            if (!IsPressed(display->throttleButton)) return;
            Pulse(throttleButton, false);
            Show(tutorialInformation, false);
            Next();
            return;
        case Step::brake:
            if (!IsPressed(display->brakeButton)) return;
            Pulse(brakeButton, false);
            Next();
            return;
        case Step::bigBrake:
            if (!IsPressed(display->bigBrakeButton)) return;
            Pulse(bigButtonBrakeLeft, false);
            Pulse(bigButtonBrakeRight, false);
            // These copies and the second bubble belong to this step alone; no later step would
            // reuse or hide them.
            Show(bigButtonBrakeLeft, false);
            Show(bigButtonBrakeRight, false);
            Show(tutorialInformation, false);
            Show(secondHint, false);
            Next();
            return;
        case Step::tilt:
            // Tilt and swipe come last in their lists, so they end the lesson directly. The
            // comparison is strict: a turn of exactly 0.25 is not enough.
            if (turn > kTiltEnough) EndTutorial(true);
            return;
        case Step::swipe:
            if (turn > kSwipeEnough) EndTutorial(true);
            return;
        case Step::leftArrow:
            if (!IsPressed(display->leftArrow)) return;
            Pulse(leftArrowButton, false);
            Next();
            return;
        case Step::rightArrow:
            if (!IsPressed(display->rightArrow)) return;
            Pulse(rightArrowButton, false);
            EndTutorial(true);
            return;
        case Step::done:
            return;
    }
}

void TutorialController::Next() {
    ++hintIndex;
    tutorialMode = TutorialMode::showHint;
}

// The first half cleans up the screen and frees the controls in either case. With finished false
// it stops there: nothing is stored, the race is not started and this object stays active.
void TutorialController::EndTutorial(bool finished) {
    // Only a running lesson ends: a second end would start the race once more.
    if (!Running()) return;
    GameInterface* display = Display();
    if (display && display->pauseButton) display->pauseButton->SetActive(true);
    for (const auto* object : {&hint, &secondHint, &tiltHint, &bigButtonBrakeLeft, &bigButtonBrakeRight,
                               &finger, &tutorialInformation, &tutorialInfoBottomText})
        Show(*object, false);
    // From here Running() is false, which turns a repeated call away.
    tutorialMode = TutorialMode::none;
    EnableButtons(true);
    if (!finished) return;
    SetAlpha(0.5f);
    GameController* race = GameController::instance;
    // Uses the modes remembered at the start, so the combination actually taught is marked even if
    // the preferences have changed since.
    platform::Prefs::Current().SetInt(CompletionKey(accelerationMode, steeringMode), 1);
    if (PlayerCarControl* car = Car()) car->autoAcceleration = wasAutoAccelerating;
    if (!race) return;
    race->SetStartPosition();
    race->StartGame();
    race->blockTurning(false);
    // Its hints and control highlights leave the screen with the lesson.
    GetObject().SetActive(false);
}

// Only the alpha changes; the rest of each material's colour is kept. Called with 1 for the lesson
// and 0.5 once it is finished.
void TutorialController::SetAlpha(float alpha) {
    for (const auto* control : {&throttleButton, &brakeButton, &leftArrowButton, &rightArrowButton}) {
        if (!*control) continue;
        for (engine::MeshRenderer* renderer :
             (*control)->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            engine::Material* material = renderer->GetMaterial();
            if (!material) continue;
            engine::Color color = material->GetColor("_Color");
            color.a = alpha;
            material->SetColor("_Color", color);
        }
    }
}

// Enabling also stops the pulses on the lesson's copies, whichever step was running. Disabling
// leaves them alone.
void TutorialController::EnableButtons(bool enable) {
    if (GameInterface* display = Display()) {
        EnableCollider(display->throttleButton, enable);
        EnableCollider(display->brakeButton, enable);
        EnableCollider(display->bigBrakeButton, enable);
        EnableCollider(display->leftArrow, enable);
        EnableCollider(display->rightArrow, enable);
        if (display->swipe) display->swipe->enable = enable;
    }
    if (!enable) return;
    for (const auto* control : {&throttleButton, &brakeButton, &leftArrowButton, &rightArrowButton,
                                &bigButtonBrakeLeft, &bigButtonBrakeRight})
        Pulse(*control, false);
}

// Puts the bubble 100 above the top of the control's collider. A control at (400, 100) with a
// collider 80 high and dx 50 gives (450, 240); without a collider the height counts as 0 and y
// becomes 200.
void TutorialController::PlaceHint(engine::Object& bubble, const engine::Object& control, float dx) {
    const glm::vec3 at = control.GetTransform().Position();
    float halfHeight = 0.0f;
    if (const engine::BoxCollider* collider = control.GetComponent<engine::BoxCollider>())
        halfHeight = collider->WorldBounds().Size().y * 0.5f;
    bubble.GetTransform().SetPosition({at.x + dx, at.y + halfHeight + kHintAbove, at.z});
}

void TutorialController::SetHintText(const std::string& id) {
    if (tutorialText) tutorialText->text = RaceTexts::Get(id);
}
