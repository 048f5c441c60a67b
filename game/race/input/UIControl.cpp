/*
 * Keeps the throttle and brake flags, their button sprites and the pause display in step with the
 * keyboard and the mouse pointer. Update() reads key presses and releases, and a lifted pointer
 * goes to OnPointerReleased(), which resets the buttons and then acts on the object under the
 * pointer. Pausing and resuming swap the pause menu and the race display.
 */
#include "game/race/input/UIControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float rayLength = 500.0f;

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void UIControl::ButtonTextures::Show(bool held) const {
    if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = held ? pressed : released;
}

void UIControl::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Handled before the keys, so a key pressed in the same frame turns its flag on again after
    // the reset.
    if (Input::GetMouseButtonUp(0)) OnPointerReleased();

    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::RightControl)) {
        isThrottleOn = true;
        nitrousButtonTextures.Show(true);
    }
    if (Input::GetKeyUp(KeyCode::UpArrow) || Input::GetKeyUp(KeyCode::RightControl)) {
        isThrottleOn = false;
        nitrousButtonTextures.Show(false);
    }
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::Space)) {
        isBrakesOn = true;
        brakeButtonTextures.Show(true);
    }
    if (Input::GetKeyUp(KeyCode::DownArrow) || Input::GetKeyUp(KeyCode::Space)) {
        isBrakesOn = false;
        brakeButtonTextures.Show(false);
    }
}

void UIControl::OnPointerReleased() {
    for (const ButtonTextures& button : buttonRenderers)
        button.Show(false);
    pauseButtonTextures.Show(false);
    nitrousButtonTextures.Show(false);
    brakeButtonTextures.Show(false);
    isThrottleOn = false;
    isBrakesOn = false;

    // The reset above happens even without a camera or a hit.
    const engine::Camera* camera = UICamera.Get();
    if (!camera) return;
    const glm::vec3 pointer = engine::Input::MousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pointer), hit, rayLength,
                                  engine::LayerMask::Everything()))
        return;
    // The object names are the commands, compared exactly, case included, so renaming one in the
    // scene disables its button.
    const std::string& name = hit.collider->GetObject().Name();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (name == "PlayAgain") {
        scenes.LoadAsync(scenes.ActiveScene().buildIndex);
    } else if (name == "mainmenu") {
        scenes.LoadAsync("mainMenu");
    } else if (name == "resume") {
        engine::Time::SetScale(1.0f);
        ShowRaceDisplay(true);
        SetShown(pauseMenu, false);
    } else if (name == "pauseIngame") {
        // Scale 0 halts scaled time while the menu is up; resume sets 1 rather than the former
        // scale.
        engine::Time::SetScale(0.0f);
        SetShown(pauseMenu, true);
        ShowRaceDisplay(false);
    }
}

void UIControl::ShowRaceDisplay(bool shown) {
    SetShown(pauseButton, shown);
    SetShown(coinIngameCointainer, shown);
    SetShown(distanceInGameContainer, shown);
    SetShown(NitrousUiParent, shown);
}

// Hides both the menu and the race display, unlike pause and resume, which show one of them.
void UIControl::onGameEnd() {
    SetShown(pauseMenu, false);
    ShowRaceDisplay(false);
}
