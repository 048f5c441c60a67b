#pragma once
// A traffic car: drives along its lane at its own speed, looks ahead ten times a second and either changes to
// a free neighbouring lane of the same direction (with indicators) or slows down behind a slower car. It is
// removed when it falls behind the player, when the player hits it or when it collides with other traffic.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/race/CarController.h"

class TrafficCar : public CarController {
public:
    // Seen from the driver: for an oncoming car `left` is toward smaller z.
    enum class ChangeTrackType { none = 0, left = 1, right = 2 };
    enum class CarActionType { none = 0, changeTrack = 1, slowDown = 2, acceleraion = 3 };

    // Lane index in GameController::tracks, set at spawn.
    int trackIndex = 0;
    // km/h per second.
    float acceleration = 0.0f;
    float breakPower = 0.0f;

    // Set in the template.
    engine::Ref<engine::Object> stopLight;
    engine::Ref<engine::Object> shadowFront;
    engine::Ref<engine::Object> shadowBack;
    engine::Ref<engine::Object> frontLight;
    std::vector<engine::Ref<engine::Object>> directionLightLeft;
    std::vector<engine::Ref<engine::Object>> directionLightRight;
    std::vector<engine::Ref<engine::MeshRenderer>> carBodys;
    float nightReflect = 0.0f;

    ChangeTrackType changingTrack = ChangeTrackType::none;
    CarActionType carActionType = CarActionType::none;
    // Centre z of the target lane during a lane change.
    float newPositionZ = 0.0f;
    float newVelocity = 0.0f;
    bool carRemoving = false;
    // Visibility of the removal blink.
    bool show = true;
    bool turnBackTo0 = false;
    // A lane change is asked for whether or not a car is ahead (the police horn).
    bool changeTrack = false;
    // Seconds since the car was created.
    float timeLife = 0.0f;
    // Darkening after the player's final crash.
    bool blackOut = false;
    float blackOutTime = 0.0f;
    float blackOutLength = 0.3f;
    bool jumping = false;
    float currentJumpSpeed = 0.0f;

    bool IsChangingTrack() const { return carActionType == CarActionType::changeTrack; }

    // The traffic cars on the road now (enabled, in the order they came), without a walk over the scene.
    static const std::vector<TrafficCar*>& OnRoad() { return onRoad_; }

    // Asks for a lane change at the next look ahead, unless one is running.
    void TryChangeTrack();
    // Takes the car off the road: it brakes with emergency lights, blinks and is destroyed 2 s later. Once.
    void RemoveCar(bool playSound);
    void BlackOut();
    void Jump(float startSpeed);
    void SetNightReflect();
    void SlowDown();
    void StopCar();

    // Invoked by name.
    void CheckOverTakeing();
    void ToggleDirectionLight();
    void ToggleEmergencyLights();
    void TurnOffStopLight();
    void ResetCanAccelerate();
    void Blink();

    // The traffic car whose collider a ray of `distance` metres first hits on this car's layer; null when the
    // ray hits nothing or something else first (the player's car hides what lies behind it).
    TrafficCar* CheckTrack(float x, float y, float z, const glm::vec3& direction, float distance) const;

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(engine::Collider& other) override;

private:
    // Lane offset -1 (toward larger z) or +1, when that lane can be taken now.
    bool CanChangeTo(int offset, const glm::vec3& centre, const TrafficCar* behind) const;
    void CommitChange(int offset);
    void RunLaneChange(float t);
    void SetBodyColor(float grey);
    void SetIndicators(const std::vector<engine::Ref<engine::Object>>& lights, bool on);
    void DestroyCar();

    int targetTrack_ = 0;
    // Every indicator is off and none blinks since a check that kept the lane switched them off: the checks
    // after it, ten a second while the car keeps its lane, have nothing to switch off. Whatever may light an
    // indicator clears it.
    bool indicatorsOff_ = false;
    static inline std::vector<TrafficCar*> onRoad_;
};
