/*
 * Pans the map camera by touch, lets a throw glide on and draws the view back to a band around a
 * guide curve. Touches arrive in pixels; past a threshold they become drags in map units, and a
 * release either starts the glide or counts as a tap on a pin. SetUp works out the limits of the
 * camera's centre once, and the two position setters hold every move inside them. The drag leaves
 * its last step in velocity, which the glide repeats while shrinking it.
 */
#include "game/menus/stage/PanStageCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "game/frame/SoundManager.h"
#include "game/race/StageController.h"

namespace {

// The glide lasts four time constants of its slow-down: by then less than 2% of the throw is left, so its
// end is not seen as a stop.
constexpr float kGlideTimerRate = 0.25f;
// A finger that rested this long before lifting throws nothing.
constexpr float kRestSeconds = 0.1f;

float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

engine::Camera* PanStageCamera::MapCamera() const {
    engine::Object* eye = _panCamera.Get();
    return eye ? eye->GetComponent<engine::Camera>() : nullptr;
}

void PanStageCamera::SetUp() {
    engine::Camera* camera = MapCamera();
    // With a link absent, inited stays false and the next OnEnable tries again.
    if (!camera || !_leftBotClampPos || !_rightTopClampPos) return;
    const glm::vec3 leftBot = _leftBotClampPos->GetTransform().Position();
    const glm::vec3 rightTop = _rightTopClampPos->GetTransform().Position();
    // The map lies where the clamp corners stand, this far ahead of the camera.
    const float depth = leftBot.z - _panCamera->GetTransform().Position().z;
    const glm::vec3 corner = camera->ScreenToWorldPoint({0.0f, 0.0f, depth});
    const glm::vec3 centre =
        camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width()) * 0.5f,
                                    static_cast<float>(engine::Screen::Height()) * 0.5f, depth});
    xOffsetFromCenter = centre.x - corner.x;
    yOffsetFromCenter = centre.y - corner.y;
    // The centre must stay half a view away from the map's edges. Edges at 0 and 1000 with a half
    // view of 200 leave 200 to 800, a mapWidth of 600; a map narrower than the view gives a
    // negative width.
    const glm::vec3 halfView(xOffsetFromCenter, yOffsetFromCenter, 0.0f);
    calculatedLeftBotClampPos = leftBot + halfView;
    calculatedRightTopClampPos = rightTop - halfView;
    mapWidth = calculatedRightTopClampPos.x - calculatedLeftBotClampPos.x;
    mapHeight = calculatedRightTopClampPos.y - calculatedLeftBotClampPos.y;
    inited = true;
}

float PanStageCamera::UnitsPerPixel() const {
    const engine::Camera* camera = MapCamera();
    if (!camera || !_leftBotClampPos) return 1.0f;
    const float depth =
        _leftBotClampPos->GetTransform().Position().z - _panCamera->GetTransform().Position().z;
    // The length of a one-pixel step at the map's depth, which turns finger movement into map
    // movement. Without a camera the factor is 1.
    return glm::length(camera->ScreenToWorldPoint({0.0f, 1.0f, depth}) -
                       camera->ScreenToWorldPoint({0.0f, 0.0f, depth}));
}

float PanStageCamera::HorizontalPosition() const {
    if (!_panCamera || mapWidth <= 0.0f) return 0.0f;
    // In a range from 200 to 800, a camera at 350 is at 0.25.
    return (_panCamera->GetTransform().Position().x - calculatedLeftBotClampPos.x) / mapWidth;
}

float PanStageCamera::VerticalPosition() const {
    if (!_panCamera || mapHeight <= 0.0f) return 0.0f;
    return (_panCamera->GetTransform().Position().y - calculatedLeftBotClampPos.y) / mapHeight;
}

void PanStageCamera::SetHorizontalPosition(float value) {
    if (!_panCamera) return;
    glm::vec3 at = _panCamera->GetTransform().Position();
    // A map no wider than the view keeps the camera on its middle.
    at.x = mapWidth <= 0.0f ? (calculatedLeftBotClampPos.x + calculatedRightTopClampPos.x) * 0.5f
                            : calculatedLeftBotClampPos.x + std::clamp(value, 0.0f, 1.0f) * mapWidth;
    _panCamera->GetTransform().SetPosition(at);
}

void PanStageCamera::SetVerticalPosition(float value) {
    if (!_panCamera) return;
    glm::vec3 at = _panCamera->GetTransform().Position();
    at.y = mapHeight <= 0.0f ? (calculatedLeftBotClampPos.y + calculatedRightTopClampPos.y) * 0.5f
                             : calculatedLeftBotClampPos.y + std::clamp(value, 0.0f, 1.0f) * mapHeight;
    _panCamera->GetTransform().SetPosition(at);
}

void PanStageCamera::MoveBy(glm::vec3 offset) {
    if (!_panCamera) return;
    const glm::vec3 at = _panCamera->GetTransform().Position() + offset;
    // Going through fractions lets the setters do the clamping: in a range from 200 to 800, a
    // target of 950 becomes 1.25 and ends at 800. On an axis without room the 0 is ignored and the
    // setter takes the middle.
    SetHorizontalPosition(mapWidth > 0.0f ? (at.x - calculatedLeftBotClampPos.x) / mapWidth : 0.0f);
    SetVerticalPosition(mapHeight > 0.0f ? (at.y - calculatedLeftBotClampPos.y) / mapHeight : 0.0f);
}

void PanStageCamera::OnEnable() {
    instance = this;
    // A touch cut short when the map was closed must not carry on when it opens again.
    touching_ = false;
    dragging_ = false;
    if (!inited) SetUp();
    if (!inited) return;
    const int current = StageController::s_currentStageID;
    // The stage number is used as an index into the pins; one outside the list leaves the camera
    // where it is.
    if (current < 0 || current >= static_cast<int>(mapStageControllers.size())) return;
    StageController* pin = mapStageControllers[static_cast<std::size_t>(current)].Get();
    if (!pin) return;
    const glm::vec3 at = pin->GetTransform().Position();
    SetHorizontalPosition(mapWidth > 0.0f ? (at.x - calculatedLeftBotClampPos.x) / mapWidth : 0.0f);
    SetVerticalPosition(mapHeight > 0.0f ? (at.y - calculatedLeftBotClampPos.y) / mapHeight : 0.0f);
    // Set before OpenStage, so the static already names this pin while the stage opens.
    StageController::_CurentStageController = pin;
    pin->OpenStage();
}

void PanStageCamera::OnDestroy() {
    // Clears the pointer only while it still names this camera, so another one enabled later stays
    // registered.
    if (instance.Get() == this) instance.Reset();
}

void PanStageCamera::OnBeginDrag() {
    velocity = glm::vec3(0.0f);
    // The finger has the map now: no glide under it.
    slowingDown = false;
    resetingVerticalPos = false;
}

void PanStageCamera::OnDrag(glm::vec2 delta) {
    const float away =
        std::abs(_resetingVerticalPosCurve.Evaluate(HorizontalPosition()) - VerticalPosition());
    // Off the band the map follows the finger up or down ever more reluctantly, and not at all half a map
    // away from the guide.
    const float brake = away < kGuideBand ? 0.0f : (away + 0.5f) * _dragScaleSpeed;
    velocity = {delta.x * _dragScaleSpeed, delta.y * (_dragScaleSpeed - brake), 0.0f};
    // The camera moves against the finger, so the map seems to move with it.
    MoveBy(-velocity);
}

void PanStageCamera::OnEndDrag() {
    // The pull back to the band and the glide start together and run side by side in Update.
    resetingVerticalPos = true;
    resetingTime = 0.0f;
    slowingDown = true;
    slowingDownTimer = 0.0f;
}

void PanStageCamera::Update() {
    if (!inited) return;
    const float dt = engine::Time::DeltaTime();
    if (slowingDown) {
        MoveBy(-velocity);
        const float t = dt * _decelerationSpeed;
        // Lerp limits its share to 1, so a long frame stops the glide at most and cannot reverse
        // it.
        velocity = {Lerp(velocity.x, 0.0f, t), Lerp(velocity.y, 0.0f, t), 0.0f};
        // The timer passes 1 after 4 / _decelerationSpeed seconds, so a speed of 2 glides for two
        // seconds.
        slowingDownTimer += dt * _decelerationSpeed * kGlideTimerRate;
        if (slowingDownTimer > 1.0f) slowingDown = false;
    }
    if (!slowingDown) slowingDownTimer = 0.0f;
    if (!resetingVerticalPos) return;
    // Read after the glide step, which may have moved the camera along both axes.
    const float guide = _resetingVerticalPosCurve.Evaluate(HorizontalPosition());
    const float vertical = VerticalPosition();
    // The timer runs only outside the band, so a view that is inside now and glides out later is
    // still pulled back.
    if (std::abs(guide - vertical) > kGuideBand) {
        resetingTime += dt * _resetingSpeed;
        // The goal is the nearer edge of the band, not the guide itself, so the view moves no
        // further than it has to.
        const float edge = vertical > guide ? guide + kGuideBand : guide - kGuideBand;
        SetVerticalPosition(Lerp(vertical, edge, resetingTime));
    }
    if (resetingTime > 1.0f) {
        resetingVerticalPos = false;
        // Ends the vertical part of a glide still running, which could carry the view out of the
        // band again.
        velocity.y = 0.0f;
    }
}

void PanStageCamera::OnTouchDown(glm::vec2 touchPosition) {
    touching_ = true;
    dragging_ = false;
    touchStart_ = touchPosition;
    // A touch that never moves still needs a last position, because OnTouchUp looks for the pin
    // there.
    touchLast_ = touchPosition;
    restSeconds_ = 0.0f;
}

void PanStageCamera::OnTouchDrag(glm::vec2 touchPosition) {
    if (!touching_) return;
    const glm::vec2 delta = touchPosition - touchLast_;
    // Updated below the threshold too, so the drag begins with the latest small step and the map
    // does not jump by the whole distance covered so far.
    touchLast_ = touchPosition;
    if (!dragging_) {
        if (glm::length(touchPosition - touchStart_) < kDragThresholdPixels) return;
        dragging_ = true;
        OnBeginDrag();
    }
    if (delta == glm::vec2(0.0f)) {
        // Unscaled time keeps the rest measured correctly when game time is slowed or stopped. Any
        // movement starts the count again.
        restSeconds_ += engine::Time::UnscaledDeltaTime();
        // The release still starts a glide, but one without speed that moves nothing.
        if (restSeconds_ > kRestSeconds) velocity = glm::vec3(0.0f);
        return;
    }
    restSeconds_ = 0.0f;
    OnDrag(delta * UnitsPerPixel());
}

void PanStageCamera::OnTouchUp() {
    // A release without a press seen here is ignored, as is one after OnEnable has reset the
    // touch.
    if (!touching_) return;
    touching_ = false;
    if (dragging_) {
        dragging_ = false;
        OnEndDrag();
        return;
    }
    // A drag has already been ended above; only a tap needs the component to be active.
    if (!IsActiveAndEnabled()) return;
    if (StageController* pin = PinAt(touchLast_)) {
        if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayButtonSound();
        pin->SelectStage();
    }
}

StageController* PanStageCamera::PinAt(glm::vec2 pixel) const {
    const engine::Camera* camera = MapCamera();
    if (!camera) return nullptr;
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay({pixel, 0.0f});
    // The ray ends at the far plane and uses the camera's own mask, so objects on layers this
    // camera leaves out are not picked.
    if (!engine::Physics::Raycast(ray, hit, camera->FarClipPlane(), camera->CullingMask())) return nullptr;
    // A collider whose object has no StageController yields nullptr, so tapping it selects
    // nothing.
    return hit.collider->GetObject().GetComponent<StageController>();
}

// Gives the screen point where a tap would select this pin, or nothing if the pin is inactive, its
// collider is off, or its centre is off the screen or covered.
std::optional<glm::vec2> PanStageCamera::TapPointOf(const StageController& pin) const {
    const engine::Camera* camera = MapCamera();
    const auto* collider = pin.GetComponent<engine::BoxCollider>();
    if (!camera || !collider || !collider->Enabled() || !pin.GetObject().ActiveInHierarchy())
        return std::nullopt;
    const glm::vec3 point = camera->WorldToScreenPoint(collider->WorldBounds().center);
    if (point.x < 0.0f || point.y < 0.0f || point.x > static_cast<float>(engine::Screen::Width()) ||
        point.y > static_cast<float>(engine::Screen::Height()))
        return std::nullopt;
    // Asks the same question as a real tap, so a collider covering the centre rules the point out.
    if (PinAt(glm::vec2(point)) != &pin) return std::nullopt;
    return glm::vec2(point);
}
