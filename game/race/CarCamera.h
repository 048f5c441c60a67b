#pragma once
// The race camera: follows the player's car from behind and above (chase view) or from the driver's seat
// (cockpit view), widens the holder's wobble with speed, plays the crash (sounds, the cockpit's crash clip)
// and, once the race is over or the car is being reset, rolls on along the road and comes to rest.
#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ShakeCam;

class CarCamera : public engine::Component {
public:
    // Set by the race controller: the player's car.
    engine::Ref<engine::Object> targetTrans;
    // Set in the scene: the camera animation with its "Crash" clip, the standing move and the roll by speed
    // ratio.
    engine::Ref<engine::Animation> _Animation;
    engine::AnimationCurve curve;
    engine::AnimationCurve _TurnRotation;
    // The child "PoliceLightFlares", found when the component is created.
    engine::Ref<engine::Object> _PoliceLights;

    // Offset from the car (in the cockpit view z is a pitch offset), the start offset (z: start pitch) and
    // start rotation, and the sideways offset.
    glm::vec3 cameraDelta{0.0f};
    glm::vec3 cameraDeltaStarting{0.0f};
    glm::vec3 cameraRotationStarting{0.0f};
    float cameraPositionHorizontal = 0.0f;

    // km/h of the roll after the race, and how fast it dies away.
    float speed = 0.2f;
    float deceleration = 0.0f;
    bool justOnce = false;

    engine::Ref<ShakeCam> shakeCam;
    float _MaxShakeRotation = 5.0f;
    float _MaxShakePosition = 0.15f;
    float _MaxAngle = 5.0f;
    float _CrashLAndingDelay = 1.35f;

    bool standing = false;
    float currentEvaluation = 0.0f;

    // Puts the camera at its start pose beside the placed car.
    void SetStartValues();
    // Takes up the stored view: parent, offsets, rotation and the holder's wobble.
    void StartCamera();
    // The wobble grows with the car's speed ratio; the argument is not used.
    void Accelerate(float acceleration);
    // The argument is not used.
    void Crash(bool direction);
    void StopAnimation();
    void Turn(float turn);
    void Stand(bool stand);
    void PlayCrashLandingSound();
    engine::Routine Standing(bool stand);

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    float SpeedRatio() const;
};
