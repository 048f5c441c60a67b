#pragma once
// The player's car: turns throttle, brake and steering value into speed, gear, heading and engine sound
// every frame; counts near misses in combos; tells crashes from collisions at traffic contacts, keeps the
// lives and restarts the car 3 s after a collision with a blinking phase; rubs along the road's barriers;
// loads the per-race constants when it starts. The race controller builds it and fills its gears.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/BreakController.h"
#include "game/race/CarController.h"
#include "game/race/Gear.h"
#include "game/race/GearSpeedTable.h"
#include "game/race/Tachometer.h"
#include "game/race/input/GyroControl.h"

class TrafficCar;

class PlayerCarControl : public CarController {
public:
    using Gear = ::Gear;
    using BreakController = ::BreakController;
    enum class BarierCollision : int { none = 0, left = 1, right = 2 };

    // A gear's or the brake's time to max that is not a positive number is replaced by this, so the
    // curves are never run at an infinite rate.
    static constexpr float kFallbackTimeToMaxSeconds = 1.0f;

    // Drive, filled by the race controller.
    std::vector<Gear> gears;
    BreakController brakeController;
    int speedUpgrade = 0;
    int steerUpgrade = 0;
    int brakeUpgrade = 0;
    // Set in the scene: seconds the speed is held while shifting up.
    float changeGearTime = 0.0f;
    int gearIndex = 0;
    // Time left of an up-shift.
    float gearTime = 0.0f;
    float breakTime = 0.0f;
    // Position on the current gear's curve, 0..1.
    float currentAccelerationTime = 0.0f;

    // Controls, written by the display and the steering inputs.
    bool autoAcceleration = true;
    bool isThrottleOn = false;
    bool isBrakesOn = false;
    bool tiltSteering = false;
    bool turnToZero = false;
    bool hornLoop = false;
    bool accelerating = false;
    bool braking = false;
    bool sharpTurn = false;

    // Smoothed acceleration -1..1 for the chase camera, and its rate per second.
    float _AccelerationValue = 0.0f;
    float _AccelerationSpeed = 1.0f;
    float currRMP = 1000.0f;
    float maxSpeedInGame = 0.0f;
    engine::Ref<GyroControl> gyro;
    // The last raw tilt input seen on a barrier.
    float _tempTurnValue = 0.0f;

    // Body tilt, read by the chase camera.
    float rotTimeLR = 0.15f;
    float rotTimeF = 0.25f;
    float rotTimeB = 0.1f;
    float maxRotLR = 4.0f;
    float maxCarRot = 6.0f;
    float maxRotFB = 3.0f;
    // Steering gained per second while rubbing a barrier; from the stage table.
    float _rotationMultiplier = 0.9f;
    // Steering beyond which the driver's hands turn.
    float _MinTurn = 0.005f;
    float _MouseSensitivity = 0.002f;
    glm::vec3 _LastMousePos{0.0f};
    bool mouseToggle = false;

    // Set in the scene.
    engine::Ref<engine::Object> carBody;
    engine::Ref<engine::Object> lightsBack;
    engine::Ref<engine::Object> stopLights;
    engine::Ref<engine::Object> lightsFront;
    engine::Ref<engine::Object> singalRed;
    engine::Ref<engine::Object> signalBlue;
    engine::PrefabRef explosive;
    engine::Ref<engine::Object> smoke;
    engine::Ref<engine::Object> leftSparcles;
    engine::Ref<engine::Object> rightSparcles;
    engine::Ref<engine::MeshRenderer> glassRenderer;
    std::vector<engine::Ref<engine::MeshRenderer>> bodyRenderers;
    std::shared_ptr<engine::Material> nightGlassMaterial;
    engine::Ref<engine::Animator> _Animator;
    engine::Ref<engine::Object> cameraHolder;
    // Bodies of the chase view and of the cockpit view, each with its collider.
    engine::Ref<engine::Object> goTPP;
    engine::Ref<engine::Object> goFPP;
    engine::Ref<engine::BoxCollider> tppCollider;
    engine::Ref<engine::BoxCollider> fppCollider;
    engine::Ref<Tachometer> tachometerSpeed;
    engine::Ref<Tachometer> tachometeMotorRotation;
    engine::Ref<engine::Animation> deathAnimation;
    std::string carName;
    int price = 0;

    float policeSignalsTime = 0.0f;

    // Near misses.
    bool overTaking = false;
    engine::Ref<TrafficCar> overTakingCar;
    // Lateral gap in metres that counts as close.
    float overTakingDistance = 1.0f;
    // Time left of the combo window.
    float overTakingTime = 0.0f;
    int overTakedCurrent = 0;
    int overTaked = 0;
    float maxCombo = 0.0f;
    // Near misses of oncoming cars in the race, for the driver's report.
    int overTakedOncoming = 0;
    float overTakedOver130 = 0.0f;
    float overTakedOver170 = 0.0f;
    float overTakedOver205 = 0.0f;

    BarierCollision barierCollision = BarierCollision::none;

    // Restart blinking.
    bool show = true;
    int blinkCount = 0;

    // The raced car's catalogue slot.
    static inline int carID = 0;
    static inline int Life_amount = 0;
    // Near-miss points: y + u x (combo - j) for a car driving the player's way, o + p x (combo - a) for an
    // oncoming one; the combo window lasts ResetT seconds.
    static inline int NearMissY = 150;
    static inline int NearMissU = 150;
    static inline int NearMissJ = 1;
    static inline int OverTakeO = 400;
    static inline int OverTakeP = 400;
    static inline int OverTakeA = 1;
    static inline float ResetT = 5.0f;
    // The raced car's bonus multipliers.
    static inline float NearMissScore = 1.0f;
    static inline float WrongWayScore = 1.0f;
    static inline float SpeedingScore = 1.0f;
    static inline float _RotationMod = 1.0f;

    // Lives; the setter tells the display whether the count went down.
    static int LifeAmount() { return Life_amount; }
    static void LifeAmount(int lives);
    // The per-race constants, lives and bonus multipliers, set afresh for every race.
    static void GetValuesFromTSV();

    int GetCurrentGear() const { return gearIndex + 1; }
    int GearIndex() const { return gearIndex; }
    void GearIndex(int index);
    float CurrentRPM() const { return currRMP; }
    // The second-to-last gear's maxRPM (the only gear's for a one-gear car).
    float MaxRPM() const;
    float MaxSpeed() const;
    float SpeedRatio() const;

    void ChangeBody();
    void ChangeDecal(int decalIndex, int decalColorIndex);
    void StartAcceleration();
    void StopAcceleration();
    void StartBraking();
    void StopBraking();
    // The first point of the current gear's curve whose speed reaches the current speed; 0 when none does.
    float GetCurrentValue() const;
    // On brake release: the highest gear at or below the current one whose range holds the speed.
    void UpdateGear();
    float GetCurrentSpeed();
    void UpdateRPM();
    // Writes the steering value unless it would steer further into the barrier the car rubs.
    void SetTurnValue(float value);
    // Whether a steering value may be written: on a barrier only values steering away from it.
    bool SteersAwayFromBarrier(float value) const;
    void PlayAnimation(bool isPlaying);
    void ShowPoliceSignals();
    void HidePoliceSignals();
    void KeyboardSteering();
    void MouseSteering();
    void SteereingWheel();

    void CheckCloseOverTake();
    void Horn();
    void CarCrash(TrafficCar& car);
    void CarCollision(TrafficCar& car);
    void RestartCar();
    void StartBlinking();
    void Blink();
    void StartCar();
    void BarrierCrash();
    engine::Routine ActiveSparcles(engine::Ref<engine::Object> sparcles);
    void ResetTime();

    // Rejects drive values that would divide by zero (a time to max that is not positive, a gear whose
    // speed range is empty) with an error naming where they came from, and puts safe values in their place.
    void ValidateDriveValues();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The player's car moves in its own per-frame step.
    void LateUpdate() override {}
    void OnApplicationPause(bool paused) override;
    void OnCollisionEnter(engine::Collider& other) override;

private:
    void Drive(float t);
    void UpdateSpeed(float t);
    // Below the current gear's range: one gear down, or the first gear's floor.
    void KeepAboveGearFloor();
    void UpdateVisuals(float t);
    void FaceHeading();
    // Lights the headlights only at night.
    void ShowHeadlightsForTimeOfDay();
    bool IsNight() const;
    // The combo window runs down; once it has run out the combo ends.
    void RunComboTimer(float t);
    void CountNearMiss(TrafficCar& car);
    // Whether the contact is a crash rather than a collision.
    bool IsCrash(const TrafficCar& car) const;
    void Explode(const engine::Transform& at, const engine::BoxCollider* collider, engine::Transform* parent);
    void SpawnFlare();
    std::string DriveValuesSource() const;
    // The collider that stands for the car now (the body of the current view).
    engine::BoxCollider* BodyCollider() const;

    // GetCurrentValue's reading back of the gears' curves, one table per gear.
    mutable std::vector<GearSpeedTable> gearSpeeds_;
};
