/*
 * Keeps the camera at a fixed offset from the target in LateUpdate and lets it coast to a stop
 * when the race is over, the car is resetting or the target is gone. StartCamera picks the
 * first-person or outside view and must run before the shake calls have any effect, as it finds
 * shakeCam. Accelerate, Turn and Stand then adjust shake, roll and offset, and Crash silences the
 * engine and stops the shake until StartCamera runs again.
 */
#include "game/race/CarCamera.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "game/race/CurveWorldManager.h"
#include "game/race/EngineSoundController.h"
#include "game/race/GameController.h"
#include "game/race/PlayerCarControl.h"
#include "game/race/ShakeCam.h"

namespace {

// Depth-first search by exact name that returns the first match, or null. The parent itself is not
// tested.
engine::Object* FindBelow(engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.Children()) {
        if (child->GetObject().Name() == name) return &child->GetObject();
        if (engine::Object* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

const engine::MethodTable& CarCamera::Methods() const {
    static const auto table =
        engine::MethodTable::Of<CarCamera>({{"PlayCrashLandingSound", &CarCamera::PlayCrashLandingSound},
                                            {"SetStartValues", &CarCamera::SetStartValues},
                                            {"StartCamera", &CarCamera::StartCamera},
                                            {"StopAnimation", &CarCamera::StopAnimation}});
    return table;
}

void CarCamera::Awake() {
    _PoliceLights = FindBelow(GetTransform(), "PoliceLightFlares");
}

void CarCamera::Start() {
    // Shown in the daily race only, and hidden explicitly in the other modes.
    if (engine::Object* lights = _PoliceLights.Get())
        lights->SetActive(Global::playModeType == Global::daily_race);
    if (CurveWorldManager* bend = CurveWorldManager::Instance()) bend->SetPivotPoint(GetTransform());
}

float CarCamera::SpeedRatio() const {
    const GameController* race = GameController::instance;
    const PlayerCarControl* car = race ? race->playerObj.Get() : nullptr;
    return car ? car->SpeedRatio() : 0.0f;
}

void CarCamera::SetStartValues() {
    const engine::Object* target = targetTrans.Get();
    if (!target) return;
    const glm::vec3 at = target->GetTransform().Position();
    engine::Transform& transform = GetTransform();
    // The z of cameraDeltaStarting serves as the x angle here; only its x and y are position
    // offsets.
    transform.SetEulerAngles({cameraDeltaStarting.z, 90.0f, 0.0f});
    transform.SetPosition({at.x + cameraDeltaStarting.x, at.y + cameraDeltaStarting.y, 0.0f});
}

void CarCamera::StartCamera() {
    // Undoes the disabling done by a first-person crash.
    SetEnabled(true);
    engine::Object* target = targetTrans.Get();
    const PlayerCarControl* car = target ? target->GetComponent<PlayerCarControl>() : nullptr;
    engine::Object* holder = car ? car->cameraHolder.Get() : nullptr;
    // Assigned even when null, so the shake of an earlier car is not kept.
    shakeCam = holder ? holder->GetComponent<ShakeCam>() : nullptr;
    // Without the tables _MaxAngle keeps its present value.
    if (const TSVManager* tables = TSVManager::instance.Get())
        _MaxAngle = tables->CameraMaxAngle(PlayerCarControl::carID);
    if (ShakeCam* shake = shakeCam.Get()) {
        shake->rotationShakeRange = glm::vec3(1.0f);
        shake->positionShakeRange = glm::vec3(0.0f);
    }
    engine::Transform& transform = GetTransform();
    if (Global::isFPP()) {
        // The parent is set before the local angles, because those are relative to it.
        if (holder) transform.SetParent(&holder->GetTransform(), true);
        cameraDelta = {0.02f, 1.44f, -1.35f};
        cameraPositionHorizontal = 0.42f;
        transform.SetLocalEulerAngles(
            {cameraRotationStarting.x - 1.35f, cameraRotationStarting.y - 90.0f, cameraRotationStarting.z});
    } else {
        GameController* race = GameController::instance;
        transform.SetParent(race ? &race->GetTransform() : nullptr, true);
        cameraDelta = {-7.48f, 3.3f, 5.0f};
        cameraPositionHorizontal = 0.0f;
        transform.SetLocalEulerAngles(cameraRotationStarting);
    }
    // Switches the noise back on after a crash has set it to None.
    if (ShakeCam* shake = shakeCam.Get()) shake->type = ShakeCam::NoiseType::Dual;
}

void CarCamera::Accelerate(float /*acceleration*/) {
    ShakeCam* shake = shakeCam.Get();
    if (!shake) return;
    // The shake follows the car's speed, not the acceleration passed in: at half the speed ratio
    // both ranges are half their maximum.
    const float ratio = SpeedRatio();
    shake->rotationShakeRange = glm::vec3(ratio * _MaxShakeRotation);
    shake->positionShakeRange = glm::vec3(ratio * _MaxShakePosition);
}

void CarCamera::Crash(bool /*direction*/) {
    engine::Animation* animation = _Animation.Get();
    // A further crash during the crash clip is ignored, so its sounds do not start twice.
    if (animation && animation->IsPlaying()) return;
    if (SoundManager* sounds = SoundManager::instance.Get()) {
        sounds->StopHornSound();
        sounds->PlayCrashSound();
    }
    if (EngineSoundController* engineSound = EngineSoundController::instance.Get()) engineSound->StopEngine();
    if (ShakeCam* shake = shakeCam.Get()) shake->type = ShakeCam::NoiseType::None;
    if (Global::isFPP()) {
        if (animation) animation->Play("Crash");
        // LateUpdate would keep placing the camera at the target while the clip plays.
        SetEnabled(false);
    }
    Invoke("PlayCrashLandingSound", _CrashLAndingDelay);
}

void CarCamera::PlayCrashLandingSound() {
    if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayCrashLandingSound();
}

void CarCamera::StopAnimation() {
    if (engine::Animation* animation = _Animation.Get()) animation->Stop();
}

void CarCamera::Turn(float turn) {
    engine::Transform& transform = GetTransform();
    glm::vec3 euler = transform.LocalEulerAngles();
    // Only the roll changes; x and y are written back as read. With _MaxAngle 4, a curve value of
    // 0.5 and turn -1 the roll is -2 degrees.
    euler.z = _MaxAngle * _TurnRotation.Evaluate(SpeedRatio()) * turn;
    transform.SetLocalEulerAngles(euler);
}

void CarCamera::Stand(bool stand) {
    // Repeated calls with the same value leave a running blend alone.
    if (stand == standing) return;
    // Two blends at once would both move currentEvaluation. The new one continues from the value
    // reached, so a reversal midway does not jump. This stops the component's other routines as
    // well.
    StopAllRoutines();
    StartRoutine(Standing(stand), "Standing");
    standing = stand;
}

engine::Routine CarCamera::Standing(bool stand) {
    while (true) {
        const GameController* race = GameController::instance;
        // A paused race holds the blend where it is, but the routine keeps waiting for the next
        // frame.
        if (!race || !race->isPaused) {
            const float t = engine::Time::DeltaTime();
            // The full range takes 1.5 seconds towards standing and 1.333 seconds back; from 0.5
            // the way back takes about 0.67 seconds.
            currentEvaluation += stand ? t / 1.5f : t / -1.333f;
            if (currentEvaluation < 0.0f || currentEvaluation > 1.0f) {
                // The overshoot is cut off so that the next blend starts from exactly 0 or 1.
                currentEvaluation = std::clamp(currentEvaluation, 0.0f, 1.0f);
                co_return;
            }
            const float blend = std::clamp(curve.Evaluate(currentEvaluation), 0.0f, 1.0f);
            GetTransform().SetLocalPosition(glm::mix(cameraDeltaStarting, cameraDelta, blend));
        }
        engine::WaitFrame frame;
        co_await frame;
    }
}

void CarCamera::LateUpdate() {
    const GameController* race = GameController::instance;
    const engine::Object* target = targetTrans.Get();
    engine::Transform& transform = GetTransform();
    if ((race && race->gameOver) || !target || (race && race->carResetting)) {
        const float t = engine::Time::DeltaTime();
        if (!justOnce) {
            // Half the speed at this moment, lost per second: 40 gives 20 per second and a stop
            // after two seconds. It is taken once, since recomputing it from the falling speed
            // each frame would only slow the camera ever more gently.
            deceleration = speed * 50.0f / 100.0f;
            justOnce = true;
        } else {
            speed = std::max(0.0f, speed - t * deceleration);
        }
        transform.Translate({Global::GetHostkitSpeed(speed) * t, 0.0f, 0.0f});
        return;
    }
    const glm::vec3 at = target->GetTransform().Position();
    // The z offset is cameraPositionHorizontal, not cameraDelta.z. In the outside view a target at
    // (100, 0, 2) puts the camera at (92.52, 3.3, 2).
    transform.SetPosition({at.x + cameraDelta.x, at.y + cameraDelta.y, at.z + cameraPositionHorizontal});
    // Following again rearms the coasting, so the next stop takes a fresh deceleration.
    justOnce = false;
}
