/*
 * Drives the player's car along x and settles its contacts with traffic and barriers. Each frame
 * Update calls Drive, which turns the steering, throttle and brake state into a gear and a speed,
 * moves the car, holds it inside the road and then updates wheels, engine sound and gauges. A
 * contact with traffic either ends the race or clears `isMoving` and queues RestartCar, which puts
 * the car back and lets it blink. Near misses are found in the same frame loop and build up a
 * combo that lasts as long as its timer runs.
 */
#include "game/race/PlayerCarControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/data/CarInfo.h"
#include "game/data/CarsData.h"
#include "game/data/TSVManager.h"
#include "game/frame/Global.h"
#include "game/frame/SoundManager.h"
#include "game/race/BayController.h"
#include "game/race/CarCamera.h"
#include "game/race/CarMath.h"
#include "game/race/EngineSoundController.h"
#include "game/race/GameController.h"
#include "game/race/GameInterface.h"
#include "game/race/Shake.h"
#include "game/race/StageController.h"
#include "game/race/TrafficCar.h"
#include "game/race/XPosChanger.h"
#include "platform/prefs/Prefs.h"

namespace {

using Keys = Global::PrefKeyNames;

constexpr float kIdleRPM = 1000.0f;
// Near misses count from this speed on; the faster passes are counted apart.
constexpr float kNearMissKmh = 100.0f;
// The counters nest: a pass at 180 km/h counts for 130 and for 170, but not for 205.
constexpr float kFastPassKmh[] = {130.0f, 170.0f, 205.0f};
// Contacts with traffic driving the player's way: a crash from kCrashKmh, from kRiskyKmh only when the
// player was pushing and steering hard.
constexpr float kCrashKmh = 80.0f;
constexpr float kRiskyKmh = 60.0f;
constexpr float kRiskyTurn = 0.25f;
constexpr float kRestartDelaySeconds = 3.0f;
constexpr float kBlinkSeconds = 0.2f;
// Steps of 0.2 s each, so the blinking lasts 1.4 s.
constexpr int kBlinkSteps = 7;
constexpr float kSignalSeconds = 0.25f;
// The police horn reaches 20 m ahead.
constexpr float kHornReach = 26.6f;
// How far back inside the road the car must come to leave a barrier.
constexpr float kBarrierRelease = 0.266f;
constexpr float kSparkSeconds = 1.0f;
constexpr float kSharpTurnKmh = 100.0f;
constexpr float kSteerBackPerSecond = 3.0f;
constexpr float kWheelSteerDegrees = 5.0f;

GameController* Race() {
    return GameController::instance;
}

SoundManager* Sound() {
    return SoundManager::instance.Get();
}

EngineSoundController* EngineSound() {
    return EngineSoundController::instance.Get();
}

TSVManager* Tables() {
    return TSVManager::instance.Get();
}

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object) object->SetActive(active);
}

bool LivesEndTheRace() {
    return !Global::isStoryMode &&
           (Global::playModeType == Global::one_line || Global::playModeType == Global::two_line);
}

void ShowHornButton(bool shown) {
    GameInterface* display = GameInterface::instance;
    if (display && display->hornButton) display->hornButton->GetObject().SetActive(shown);
}

}  // namespace

const engine::MethodTable& PlayerCarControl::Methods() const {
    // RestartCar and Blink are called later through Invoke, so their names here must match the
    // strings used there.
    static const auto table = engine::MethodTable::Of<PlayerCarControl>({
        {"RestartCar", &PlayerCarControl::RestartCar},
        {"Blink", &PlayerCarControl::Blink},
        {"StartBlinking", &PlayerCarControl::StartBlinking},
        {"StartCar", &PlayerCarControl::StartCar},
        {"ResetTime", &PlayerCarControl::ResetTime},
        {"ChangeBody", &PlayerCarControl::ChangeBody},
        {"ShowPoliceSignals", &PlayerCarControl::ShowPoliceSignals},
        {"HidePoliceSignals", &PlayerCarControl::HidePoliceSignals},
        {"StartAcceleration", &PlayerCarControl::StartAcceleration},
        {"StopAcceleration", &PlayerCarControl::StopAcceleration},
        {"StartBraking", &PlayerCarControl::StartBraking},
        {"StopBraking", &PlayerCarControl::StopBraking},
    });
    return table;
}

// The display is told whether lives fell, so the old count is kept before the new one is stored.
void PlayerCarControl::LifeAmount(int lives) {
    const int previous = Life_amount;
    Life_amount = lives;
    if (GameInterface* display = GameInterface::instance) display->UpdateLifes(lives < previous);
}

void PlayerCarControl::GetValuesFromTSV() {
    // Every race starts from the defaults, so nothing of an earlier race (lives run below zero in a daily
    // race, another car's bonuses, another mode's combo constants) carries over into this one.
    NearMissY = 150;
    NearMissU = 150;
    NearMissJ = 1;
    OverTakeO = 400;
    OverTakeP = 400;
    OverTakeA = 1;
    ResetT = 5.0f;
    Life_amount = 0;
    NearMissScore = 1.0f;
    WrongWayScore = 1.0f;
    SpeedingScore = 1.0f;
    _RotationMod = 1.0f;

    const TSVManager* tables = Tables();
    if (!tables) return;
    // A daily race takes just its cash for a near miss from the tables and keeps the defaults
    // above for the rest.
    if (Global::playModeType == Global::daily_race) {
        Global::dailyReward = tables->CashNearMiss(StageController::s_currentStageID);
        return;
    }
    NearMissY = tables->NearMissY();
    NearMissU = tables->NearMissU();
    NearMissJ = tables->NearMissJ();
    OverTakeO = tables->OverTakeO();
    OverTakeP = tables->OverTakeP();
    OverTakeA = tables->OverTakeA();
    ResetT = tables->ResetT();
    // The police car closes the catalogue and has no saved state.
    const CarsData* catalogue = CarsData::instance.Get();
    if (catalogue && carID >= 0 && carID + 1 < static_cast<int>(catalogue->cars.size())) {
        const CarInfo info = CarInfo::Load(*catalogue->cars[static_cast<std::size_t>(carID)]);
        // Where lives can't end the race, the count stays at the 0 set above.
        if (LivesEndTheRace()) LifeAmount(info.totalLives);
        NearMissScore = info.nearMissBonus;
        WrongWayScore = info.wrongWayBonus;
        SpeedingScore = info.speedingBonus;
    }
    _RotationMod = tables->RotationMod(carID);
}

void PlayerCarControl::GearIndex(int index) {
    if (index != gearIndex) gearIndex = index;
}

float PlayerCarControl::MaxRPM() const {
    if (gears.empty()) return Gear{}.maxRPM;
    // This is the top RPM of the last gear but one: with five gears, the fourth. A single gear
    // gives its own.
    return gears[gears.size() < 2 ? 0 : gears.size() - 2].maxRPM;
}

float PlayerCarControl::MaxSpeed() const {
    return gears.empty() ? 0.0f : gears.back().maxVel;
}

float PlayerCarControl::SpeedRatio() const {
    const float top = MaxSpeed();
    return top > 0.0f ? currentSpeed / top : 0.0f;
}

void PlayerCarControl::Awake() {
    CarController::Awake();
    if (!gears.empty()) {
        currentSpeed = gears.front().minVel;
        maxSpeed = gears.back().maxVel;
    }
    const platform::Prefs& prefs = platform::Prefs::Current();
    // A missing setting reads as 0, which turns on automatic acceleration here and tilt steering
    // below.
    autoAcceleration = prefs.GetInt(Keys::acceleration, 0) == 0;
    tiltSteering = prefs.GetInt(Keys::steering, 0) == 0;
    gyro = GyroControl::Instance();
    if (const TSVManager* tables = Tables()) _MinTurn = tables->TiltXCount(0);
}

void PlayerCarControl::Start() {
    if (EngineSoundController* sound = EngineSound()) sound->StartEngine(kIdleRPM);
    barierCollision = BarierCollision::none;
    if (const TSVManager* tables = Tables())
        _rotationMultiplier = tables->GetRotationMultiplier(StageController::s_currentStageID);
    SpawnFlare();
    GetValuesFromTSV();
    const bool cockpit = Global::isFPP();
    SetActive(goFPP, cockpit);
    SetActive(goTPP, !cockpit);
    SetActive(smoke, false);
    // Must be done before the first Drive, because GetCurrentSpeed divides by the times that are
    // checked here.
    ValidateDriveValues();
}

void PlayerCarControl::SpawnFlare() {
    engine::PrefabRef flare = engine::Resources::LoadTemplate("flareNew");
    engine::Object* object = flare ? engine::Instantiate(flare) : nullptr;
    if (!object) {
        engine::Log::Error(
            "PlayerCarControl: no object template at 'flareNew'; the car has no headlight flare");
        return;
    }
    // Keeps the place the template gives it, now relative to the car.
    object->GetTransform().SetParent(&GetTransform(), false);
    if (XPosChanger* changer = object->GetComponent<XPosChanger>()) {
        engine::Transform* body = carCollider ? carCollider->GetTransform().Parent() : nullptr;
        changer->xTarget = body ? &body->GetObject() : nullptr;
    }
    lightsFront = object;
    ShowHeadlightsForTimeOfDay();
}

// The night city is dark on every stage; elsewhere the stage's table entry decides, and without
// tables it counts as day.
bool PlayerCarControl::IsNight() const {
    if (Global::sceneType == Global::night_city) return true;
    const TSVManager* tables = Tables();
    return tables && tables->GetTimeOfDay(StageController::s_currentStageID) == 2;
}

void PlayerCarControl::ShowHeadlightsForTimeOfDay() {
    SetActive(lightsFront, IsNight());
}

// Builds only the text that tells where a bad value stands in the data, for the messages of
// ValidateDriveValues.
std::string PlayerCarControl::DriveValuesSource() const {
    if (Global::playModeType == Global::daily_race)
        return "car catalogue, police car (slot " + std::to_string(carID) + ")";
    const int steering = platform::Prefs::Current().GetInt(Keys::steering, 0);
    return "steering.txt, row " + std::to_string(carID) + " (steering_type " + std::to_string(steering) + ")";
}

void PlayerCarControl::ValidateDriveValues() {
    const std::string source = DriveValuesSource();
    const std::string fallback = std::to_string(static_cast<int>(kFallbackTimeToMaxSeconds)) + " s";
    if (gears.empty())
        engine::Log::Error(source + ", column \"velocity\": fewer than two speeds, so the car has no gear");
    for (std::size_t g = 0; g < gears.size(); ++g) {
        Gear& gear = gears[g];
        // Written as "not above zero" so that a NaN is caught too; `<= 0` would let it through.
        if (!(gear.timeToMax > 0.0f)) {
            engine::Log::Error(source + ", column \"time_to_max\" item " + std::to_string(g) + ": " +
                               std::to_string(gear.timeToMax) + " is not a positive time; gear " +
                               std::to_string(g + 1) + " takes " + fallback);
            gear.timeToMax = kFallbackTimeToMaxSeconds;
        }
        // Reported but left as it is: UpdateRPM handles the empty range itself, so there is no
        // division by zero.
        if (gear.maxVel == gear.minVel)
            engine::Log::Error(source + ", column \"velocity\" items " + std::to_string(g) + " and " +
                               std::to_string(g + 1) + ": gear " + std::to_string(g + 1) +
                               " has no speed range (" + std::to_string(gear.minVel) +
                               " km/h at both ends); its RPM reads as the top of the gear");
    }
    if (!(brakeController.timeToMax > 0.0f)) {
        engine::Log::Error(source +
                           ", column \"time_to_brake\": " + std::to_string(brakeController.timeToMax) +
                           " is not a positive time; the brake takes " + fallback + " to full strength");
        brakeController.timeToMax = kFallbackTimeToMaxSeconds;
    }
}

void PlayerCarControl::OnApplicationPause(bool paused) {
    if (!paused) return;
    // Going to the background only ever pauses: a race already paused stays paused (a toggle would resume
    // it behind the player's back), and a running countdown keeps its end action, which may be the reset of
    // a revived car.
    GameInterface* display = GameInterface::instance;
    const GameController* race = Race();
    if (!display || display->counting || (race && race->isPaused)) return;
    display->Pause();
}

namespace {

// The race camera's rig, when the scene has one.
CarCamera* RaceCamera() {
    GameController* race = GameController::instance;
    return race ? race->carCamera.Get() : nullptr;
}

}  // namespace

void PlayerCarControl::Update() {
    const GameController* race = Race();
    // Without a race object the car still drives; only a race that is over, resetting or paused
    // holds it.
    if (race && (race->gameOver || race->carResetting || race->isPaused)) return;
    Drive(engine::Time::DeltaTime());
    if (CarCamera* camera = RaceCamera()) camera->Accelerate(currentSpeed);
}

// A positive value steers towards lower z, away from the left barrier, and a negative one away
// from the right barrier. Zero is refused at both, so letting go of the steering there leaves
// turnValue as it was.
bool PlayerCarControl::SteersAwayFromBarrier(float value) const {
    switch (barierCollision) {
        case BarierCollision::left:
            return value > 0.0f;
        case BarierCollision::right:
            return value < 0.0f;
        case BarierCollision::none:
            break;
    }
    return true;
}

// On a barrier the raw input is kept in _tempTurnValue, while turnValue takes it only if it leads
// back to the road. BarrierCrash changes turnValue directly and so isn't held up by this test.
void PlayerCarControl::SetTurnValue(float value) {
    if (barierCollision != BarierCollision::none) _tempTurnValue = value;
    if (SteersAwayFromBarrier(value)) turnValue = value;
}

void PlayerCarControl::Drive(float t) {
    if (tiltSteering) {
        if (gyro) SetTurnValue(gyro->currentInput);
    } else if (turnToZero) {
        // At 3 per second a turn of 0.6 is back at zero in 0.2 s. The exact comparison below
        // relies on the value stopping at 0 instead of passing it.
        turnValue = CarMath::MoveTowards(turnValue, 0.0f, kSteerBackPerSecond * t);
        if (turnValue == 0.0f) turnToZero = false;
    }
    // The lesson holds the car straight until it teaches the steering.
    if (const GameController* race = Race(); race && race->blockTurning()) turnValue = 0.0f;

    // Read before BarrierCrash runs, so a contact found in this frame starts to brake the car in
    // the next one.
    const bool onBarrier = barierCollision != BarierCollision::none;
    // Rubbing a barrier brakes anew every frame, at the brake's starting strength.
    if ((!braking && isBrakesOn) || onBarrier) {
        StartBraking();
    } else if (braking && !isBrakesOn) {
        StopBraking();
    }

    // Runs after the brake has been settled, so a car whose brake was released in this frame can
    // start to accelerate at once. StartAcceleration is called only on the change, since it looks
    // up the curve point afresh.
    if (braking) {
        accelerating = false;
    } else if (accelerating) {
        if (autoAcceleration ? isBrakesOn : !isThrottleOn) accelerating = false;
    } else if ((isThrottleOn || autoAcceleration) && !onBarrier) {
        StartAcceleration();
    }

    // A car waiting for its restart still follows the pedal state above, but doesn't move, score
    // or run its combo timer.
    if (!isMoving) return;

    if (hornLoop) {
        // Both lights flip together, so they alternate as long as just one was lit at the start.
        // Adding the interval instead of setting it carries the overshoot over: at -0.01 the next
        // wait is 0.24 s.
        if (policeSignalsTime <= 0.0f) {
            if (singalRed) singalRed->SetActive(!singalRed->ActiveSelf());
            if (signalBlue) signalBlue->SetActive(!signalBlue->ActiveSelf());
            policeSignalsTime += kSignalSeconds;
        } else {
            policeSignalsTime -= t;
        }
        Horn();
    }

    RunComboTimer(t);
    CheckCloseOverTake();

    UpdateSpeed(t);
    // UpdateSpeed adds to this value and takes from it without a limit of its own.
    _AccelerationValue = std::clamp(_AccelerationValue, -1.0f, 1.0f);

    if (currentSpeed > kSharpTurnKmh) {
        // The sound plays once per sharp turn. It is armed again only at a turn of 0.2 or less, or
        // at 100 km/h or below, so a swing from 0.9 to 0.5 and back stays silent.
        if (!sharpTurn && std::abs(turnValue) > 0.8f) {
            sharpTurn = true;
            if (SoundManager* sound = Sound()) sound->PlaySharpTurnSound();
        }
    }
    if (currentSpeed <= kSharpTurnKmh || std::abs(turnValue) <= 0.2f) sharpTurn = false;

    engine::Transform& transform = GetTransform();
    // The move uses the heading set in the frame before; the new turn value shows in the heading
    // after it.
    transform.Translate(transform.Forward() * (Global::GetHostkitSpeed(currentSpeed) * t));
    if (!IsInvoking("RestartCar")) FaceHeading();
    // Comes after the move, so that a car which has just crossed the road's edge is put back
    // before the frame ends.
    BarrierCrash();
    UpdateVisuals(t);
}

void PlayerCarControl::FaceHeading() {
    GetTransform().SetEulerAngles({0.0f, HeadingDegrees(), 0.0f});
}

void PlayerCarControl::UpdateSpeed(float t) {
    if (gears.empty()) return;
    // GearIndex stores what it is given, so the index is brought into range before it is used here
    // and in KeepAboveGearFloor.
    gearIndex = std::clamp(gearIndex, 0, static_cast<int>(gears.size()) - 1);
    const Gear& gear = gears[static_cast<std::size_t>(gearIndex)];
    if (braking) {
        // Capped so that the brake curve is never read beyond 1; at the cap the brake keeps its
        // end strength.
        breakTime = std::min(breakTime + t, brakeController.timeToMax);
        currentSpeed = GetCurrentSpeed();
        KeepAboveGearFloor();
        _AccelerationValue -= t * _AccelerationSpeed;
        return;
    }
    if (accelerating) {
        // While gearTime runs, a gear change is under way and the speed stands still at the top of
        // the old gear. When it runs out, the next gear starts its curve from 0, at its own
        // minVel.
        if (gearTime > 0.0f) {
            gearTime -= t;
            // The speed is tested again because braking may have lowered it during the change; the
            // shift up is then dropped.
            if (gearTime <= 0.0f && currentSpeed >= gear.maxVel &&
                gearIndex + 1 < static_cast<int>(gears.size())) {
                gearIndex += 1;
                currentAccelerationTime = 0.0f;
            }
        } else {
            currentSpeed = GetCurrentSpeed();
            if (currentSpeed >= gear.maxVel) {
                currentSpeed = gear.maxVel;
                // The last gear has nothing to change to, so the speed is simply held at its
                // maxVel.
                if (gearIndex + 1 < static_cast<int>(gears.size())) gearTime = changeGearTime;
            }
        }
        maxSpeedInGame = std::max(maxSpeedInGame, currentSpeed);
        _AccelerationValue += t * _AccelerationSpeed;
        return;
    }
    currentSpeed = GetCurrentSpeed();
    KeepAboveGearFloor();
    _AccelerationValue = CarMath::MoveTowards(_AccelerationValue, 0.0f, t * _AccelerationSpeed);
}

// Needs at least one gear and an index in range, which UpdateSpeed sees to. It goes down one gear
// per call and leaves the speed alone; in the lowest gear it lifts the speed to minVel instead.
// With a floor of 30, a speed of 29.5 becomes 30, so braking alone doesn't stop the car.
void PlayerCarControl::KeepAboveGearFloor() {
    if (currentSpeed >= gears[static_cast<std::size_t>(gearIndex)].minVel) return;
    if (gearIndex >= 1) {
        gearIndex -= 1;
    } else {
        currentSpeed = gears.front().minVel;
    }
}

void PlayerCarControl::StartAcceleration() {
    accelerating = true;
    // Starts at the curve point that belongs to the current speed, so the speed goes on from there
    // instead of jumping to the gear's floor.
    currentAccelerationTime = GetCurrentValue();
}

void PlayerCarControl::StopAcceleration() {
    accelerating = false;
}

void PlayerCarControl::StartBraking() {
    braking = true;
    breakTime = 0.0f;
    SetActive(lightsBack, true);
    SetActive(stopLights, true);
    if (SoundManager* sound = Sound()) sound->PlayBrakeSound();
}

void PlayerCarControl::StopBraking() {
    // Braking may have left the speed in a lower gear's range, so the gear and its curve point are
    // matched to it again.
    UpdateGear();
    braking = false;
    SetActive(lightsBack, false);
    SetActive(stopLights, false);
}

// Gives the next speed, but also moves currentAccelerationTime on while accelerating. Call it once
// a frame: a second call would speed up the run through the gear.
float PlayerCarControl::GetCurrentSpeed() {
    const float t = engine::Time::DeltaTime();
    if (braking) {
        const BreakController& b = brakeController;
        const float strength = b.curve.Evaluate(breakTime / b.timeToMax);
        // The brake's minVel and maxVel are losses of speed per second, not speeds. With 20 and 60
        // and a strength of 0.5, the car loses 40 km/h each second.
        return currentSpeed - t * (b.minVel + strength * (b.maxVel - b.minVel));
    }
    // A car that coasts loses 1 km/h per second.
    if (!accelerating || gears.empty()) return currentSpeed - t;
    const Gear& g = gears[static_cast<std::size_t>(gearIndex)];
    // Counts the share of the gear's time, not seconds: with a timeToMax of 4, each second adds
    // 0.25, and at 1 the gear has had its full time.
    currentAccelerationTime += t / g.timeToMax;
    return g.minVel + g.curve.Evaluate(currentAccelerationTime) * (g.maxVel - g.minVel);
}

float PlayerCarControl::GetCurrentValue() const {
    if (gears.empty()) return 0.0f;
    const auto index = static_cast<std::size_t>(std::clamp(gearIndex, 0, static_cast<int>(gears.size()) - 1));
    // The lookup table for each gear is kept between calls. It grows here, inside a const method,
    // when there are more gears than entries.
    if (gearSpeeds_.size() < gears.size()) gearSpeeds_.resize(gears.size());
    return gearSpeeds_[index].PointAt(gears[index], currentSpeed);
}

// Searches from the current gear downwards, never up. Where two ranges share a limit, the higher
// gear wins. If no range holds the speed, the gear and its curve point stay unchanged.
void PlayerCarControl::UpdateGear() {
    if (gearIndex < 0 || gears.empty()) return;
    for (int i = std::min(gearIndex, static_cast<int>(gears.size()) - 1); i >= 0; --i) {
        const Gear& g = gears[static_cast<std::size_t>(i)];
        if (g.minVel <= currentSpeed && currentSpeed <= g.maxVel) {
            gearIndex = i;
            currentAccelerationTime = GetCurrentValue();
            return;
        }
    }
}

void PlayerCarControl::UpdateRPM() {
    if (gears.empty()) return;
    const std::size_t last = gears.size() - 1;
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(gearIndex, 0)), last);
    const Gear& g = gears[index];
    float rpm;
    if (gearTime <= 0.0f) {
        const float range = g.maxVel - g.minVel;
        // With a gear from 60 to 100 km/h, a speed of 70 is a share of 0.25. A gear without a
        // range counts as full, which avoids a division by zero.
        const float share = range != 0.0f ? std::min((currentSpeed - g.minVel) / range, 1.0f) : 1.0f;
        rpm = g.minRPM + (g.maxRPM - g.minRPM) * share;
    } else {
        const Gear& next = gears[std::min(index + 1, last)];
        // During a change the RPM falls from this gear's top to the next gear's bottom as gearTime
        // runs down. From 7000 to 3000, it reads 5000 halfway.
        rpm = next.minRPM + (g.maxRPM - next.minRPM) * (gearTime / changeGearTime);
    }
    currRMP = rpm;
    if (EngineSoundController* sound = EngineSound()) sound->SetRPM(rpm);
}

void PlayerCarControl::UpdateVisuals(float t) {
    // Full wheel angle is reached at half the steering range: a turnValue of 0.25 gives 2.5
    // degrees and 0.5 gives 5.
    const float wheelTurn =
        CarMath::Lerp(-kWheelSteerDegrees, kWheelSteerDegrees, CarMath::InverseLerp(-0.5f, 0.5f, turnValue));
    for (const auto& wheel : wheelObjs) {
        if (!wheel) continue;
        engine::Transform& transform = wheel->GetTransform();
        // The steering angle goes to the wheel's parent and the spin to the wheel itself, so
        // neither overwrites the other.
        if (engine::Transform* knuckle = transform.Parent())
            knuckle->SetLocalEulerAngles({0.0f, wheelTurn, 0.0f});
        transform.Rotate({wheelSpeed * t, 0.0f, 0.0f});
    }
    for (const auto& wheel : backWheels)
        if (wheel) wheel->GetTransform().Rotate({wheelSpeed * t, 0.0f, 0.0f});

    UpdateRPM();

    if (carBody) {
        engine::Transform& body = carBody->GetTransform();
        glm::vec3 angles = body.LocalEulerAngles();
        // The body leans against the sign of the turn: with a maxRotLR of 4, a turn of 0.5 gives
        // -2 degrees. Only z is replaced, so the body's other angles are kept.
        angles.z = CarMath::Lerp(0.0f, turnValue > 0.0f ? -maxRotLR : maxRotLR, std::abs(turnValue));
        body.SetLocalEulerAngles(angles);
    }
    if (_Animator && Global::isFPP() && std::abs(turnValue) > _MinTurn) {
        _Animator->SetBool("isTurning", true);
        _Animator->SetFloat("Turn", turnValue * _RotationMod);
    }
    if (tachometerSpeed) tachometerSpeed->moveTachometer(currentSpeed);
    if (tachometeMotorRotation) tachometeMotorRotation->moveTachometer(currRMP);
}

// Near misses, the horn and the blinking all work through carCollider, so it has to follow the
// visible body, and the other collider is switched off.
void PlayerCarControl::ChangeBody() {
    const bool cockpit = Global::isFPP();
    SetActive(goFPP, cockpit);
    SetActive(goTPP, !cockpit);
    const engine::Ref<engine::BoxCollider>& active = cockpit ? fppCollider : tppCollider;
    const engine::Ref<engine::BoxCollider>& inactive = cockpit ? tppCollider : fppCollider;
    carCollider = active;
    if (active) active->SetEnabled(true);
    if (inactive) inactive->SetEnabled(false);
}

void PlayerCarControl::ChangeDecal(int decalIndex, int decalColorIndex) {
    const CarsData* catalogue = CarsData::instance.Get();
    if (!catalogue || bodyRenderers.empty() || !bodyRenderers.front()) return;
    // Unlike GetValuesFromTSV, this takes the last car of the catalogue as well.
    if (carID < 0 || carID >= static_cast<int>(catalogue->cars.size())) return;
    const CarsData::CarData& car = *catalogue->cars[static_cast<std::size_t>(carID)];
    // Saved indices outside the catalogue (an older save, a shrunk catalogue) leave the decal as it is.
    if (decalIndex < 0 || decalIndex >= static_cast<int>(car.decals.size()) || decalColorIndex < 0 ||
        decalColorIndex >= static_cast<int>(catalogue->decalsColors.size()))
        return;
    engine::Material* material = bodyRenderers.front()->GetMaterial();
    if (!material) return;
    auto texture = std::make_shared<engine::Texture>();
    texture->name = car.decals[static_cast<std::size_t>(decalIndex)].DecalTexture;
    material->SetTexture("_DecalTex", texture);
    material->SetColor("_DecalColor", catalogue->decalsColors[static_cast<std::size_t>(decalColorIndex)]);
}

// Speed 0 freezes the animation in its current pose, and 1 lets it go on from there.
void PlayerCarControl::PlayAnimation(bool isPlaying) {
    if (_Animator) _Animator->speed = isPlaying ? 1.0f : 0.0f;
}

void PlayerCarControl::ShowPoliceSignals() {
    hornLoop = true;
    SetActive(singalRed, true);
    policeSignalsTime = kSignalSeconds;
}

void PlayerCarControl::HidePoliceSignals() {
    hornLoop = false;
    SetActive(singalRed, false);
    SetActive(signalBlue, false);
}

void PlayerCarControl::KeyboardSteering() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::V) && carCollider) carCollider->SetTrigger(!carCollider->IsTrigger());
    SetTurnValue(Input::GetAxis("Horizontal"));
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::RightControl)) isThrottleOn = true;
    if (Input::GetKeyUp(KeyCode::UpArrow) || Input::GetKeyUp(KeyCode::RightControl)) isThrottleOn = false;
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::Space)) isBrakesOn = true;
    if (Input::GetKeyUp(KeyCode::DownArrow) || Input::GetKeyUp(KeyCode::Space)) isBrakesOn = false;
}

void PlayerCarControl::MouseSteering() {
    using engine::Input;
    if (Input::GetKeyDown(engine::KeyCode::M)) {
        // The cursor's place at the moment of switching becomes the centre of the steering. With a
        // sensitivity of 0.01, 30 pixels to the right of it give a turn of 0.3, and 100 or more
        // give full turn.
        mouseToggle = !mouseToggle;
        _LastMousePos = Input::MousePosition();
    }
    if (!mouseToggle) return;
    SetTurnValue(std::clamp((Input::MousePosition().x - _LastMousePos.x) * _MouseSensitivity, -1.0f, 1.0f));
}

// One axis serves both pedals, with a gap between them: 0.1 is neither throttle nor brake. The
// brake answers to a much smaller movement than the throttle.
void PlayerCarControl::SteereingWheel() {
    const float vertical = engine::Input::GetAxis("Vertical");
    isThrottleOn = vertical > 0.2f;
    isBrakesOn = vertical < -0.02f;
}

engine::BoxCollider* PlayerCarControl::BodyCollider() const {
    return carCollider.Get();
}

// Works in two stages. First it looks for a car that the player's front is passing closely and
// remembers it; in later frames it waits until the player's rear is beyond that car's front, and
// only then counts the near miss. Dropping below the speed limit ends both the wait and the combo.
void PlayerCarControl::CheckCloseOverTake() {
    if (currentSpeed < kNearMissKmh) {
        // The combo ends here; it still counts as the best one if it was.
        maxCombo = std::max(maxCombo, static_cast<float>(overTakedCurrent));
        overTaking = false;
        overTakingTime = 0.0f;
        overTakedCurrent = 0;
        return;
    }
    // At near-miss speeds the combo window runs down twice as fast.
    if (overTakingTime > 0.0f) RunComboTimer(engine::Time::DeltaTime());
    const engine::BoxCollider* body = BodyCollider();
    if (!body) return;
    const engine::Bounds player = body->WorldBounds();
    if (!overTaking) {
        const float closeGap = overTakingDistance * Global::meter;
        // The cars on the road in the order they came, the way a search of the scene by tag finds them.
        for (TrafficCar* car : TrafficCar::OnRoad()) {
            const engine::Object& object = car->GetObject();
            if (object.IsDestroying() || !object.CompareTag("TrafficCar") || !car->carCollider) continue;
            const engine::Bounds other = car->carCollider->WorldBounds();
            const bool alongside = player.Max().x > other.Min().x && player.Max().x < other.Max().x;
            // Takes the smaller distance between facing sides, so it works for a car on either
            // side. With the player from -1 to 1 in z and the other from 1.5 to 3.5, the two
            // distances are 4.5 and 0.5, and the gap is 0.5.
            const float gap =
                std::min(std::abs(player.Min().z - other.Max().z), std::abs(player.Max().z - other.Min().z));
            if (alongside && gap < closeGap) {
                // The loop runs on, so if several cars match, the last one in the list is
                // remembered.
                overTakingCar = car;
                overTaking = true;
            }
        }
        return;
    }
    TrafficCar* car = overTakingCar.Get();
    // CarCollision and the final crash clear the reference to the car that was hit, so a pass that
    // ended in a contact isn't counted.
    if (!car) {
        overTaking = false;
        return;
    }
    if (car->carCollider && player.Min().x > car->carCollider->WorldBounds().Max().x) CountNearMiss(*car);
}

// The combo ends only when the time falls below zero. After that the time keeps falling and each
// call sets the same zeros again, until CountNearMiss gives it a new start.
void PlayerCarControl::RunComboTimer(float t) {
    overTakingTime -= t;
    if (overTakingTime >= 0.0f) return;
    maxCombo = std::max(maxCombo, static_cast<float>(overTakedCurrent));
    overTakedCurrent = 0;
    if (GameInterface* display = GameInterface::instance) display->SetComboCount(0);
}

void PlayerCarControl::CountNearMiss(TrafficCar& car) {
    GameInterface* display = GameInterface::instance;
    // Raised before the points are worked out, so the first pass counts as 1. The display shows
    // the combo from the second pass on.
    overTakedCurrent += 1;
    if (overTakedCurrent > 1 && display) display->SetComboCount(overTakedCurrent);
    overTaked += 1;
    if (car.backward) overTakedOncoming += 1;
    if (Global::isStoryMode) StageController::Current().OnOverTake();
    if (currentSpeed >= kFastPassKmh[2]) overTakedOver205 += 1.0f;
    if (currentSpeed >= kFastPassKmh[1]) overTakedOver170 += 1.0f;
    if (currentSpeed >= kFastPassKmh[0]) overTakedOver130 += 1.0f;
    if (SoundManager* sound = Sound()) sound->PlayOvertakeSound();

    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 at = camera ? camera->WorldToViewportPoint(GetTransform().Position()) : glm::vec3(0.0f);
    if (Global::playModeType == Global::daily_race) {
        const platform::Prefs& prefs = platform::Prefs::Current();
        // Either setting doubles the cash, and both together still only double it.
        const bool doubled =
            prefs.GetInt(Keys::doubleMoney, 0) == 1 || prefs.GetInt(Keys::doubleMoneyNoAds, 0) == 1;
        const int cash = Global::dailyReward * (doubled ? 2 : 1);
        if (display) display->ShowFloatingText(at, cash, false);
    } else {
        const bool oncoming = car.backward;
        const int a = oncoming ? OverTakeO : NearMissY;
        const int b = oncoming ? OverTakeP : NearMissU;
        const int c = oncoming ? OverTakeA : NearMissJ;
        // With the default values and no bonus, the first pass gives 150 points and the third in a
        // row 150 + 150 * 2 = 450. An oncoming car gives 400 and 1200 for the same steps.
        const int points =
            CarMath::RoundToEven(static_cast<float>(a + b * (overTakedCurrent - c)) * NearMissScore);
        if (display) display->ShowFloatingText(at, points, true);
        if (GameController* race = Race()) race->AddScore(points);
    }
    overTaking = false;
    // Each near miss renews the whole window. A ResetT of 5 lasts about 2.5 s at near-miss speeds,
    // where the timer is run twice a frame.
    overTakingTime = ResetT;
}

void PlayerCarControl::Horn() {
    const engine::BoxCollider* body = BodyCollider();
    if (!body) return;
    engine::RaycastHit hit;
    const glm::vec3 from = body->WorldBounds().center;
    // The mask holds just the player's own layer, so the horn reaches only traffic on that layer.
    if (!engine::Physics::Raycast(from, {1.0f, 0.0f, 0.0f}, hit, kHornReach,
                                  engine::LayerMask::Of(GetObject().Layer())))
        return;
    if (TrafficCar* car = hit.collider->GetObject().GetComponentInParent<TrafficCar>()) car->TryChangeTrack();
}

void PlayerCarControl::OnCollisionEnter(engine::Collider& other) {
    if (other.GetObject().Tag().find("TrafficCar") == std::string::npos) return;
    // A car that stands for its restart, is being put back on the road or has crashed for good takes no
    // more contacts: a second one would remove another car and schedule a second restart or race end.
    const GameController* race = Race();
    // A pending RestartCar call is itself the sign that the car is waiting, so no separate flag is
    // needed.
    if (!isMoving || IsInvoking("RestartCar") || (race && (race->carResetting || race->gameOver))) return;
    if (GameInterface* display = GameInterface::instance; display && display->whiteScreen)
        display->whiteScreen->Show(0.5f, 0.1f);
    TrafficCar* car = other.GetObject().GetComponentInParent<TrafficCar>();
    if (!car) return;
    // Decided before either branch runs, since the final crash sets the speed and the turn to
    // zero.
    if (IsCrash(*car)) {
        CarCrash(*car);
        SetActive(smoke, true);
    } else {
        CarCollision(*car);
        // The stage gets true for a light contact; CarCrash reports false for a crash that the car
        // comes back from.
        if (Global::isStoryMode) StageController::Current().OnCrash(true);
    }
}

// An oncoming car is a crash at any speed. Between 60 and 80 km/h it depends on the driving: at 70
// with the throttle on, a turn of 0.3 is a crash and one of 0.2 is not. The throttle flag is
// needed even with automatic acceleration.
bool PlayerCarControl::IsCrash(const TrafficCar& car) const {
    if (car.backward || currentSpeed >= kCrashKmh) return true;
    if (currentSpeed < kRiskyKmh) return false;
    const bool pushing = isThrottleOn && (!autoAcceleration || !isBrakesOn);
    return pushing && std::abs(turnValue) > kRiskyTurn;
}

void PlayerCarControl::Explode(const engine::Transform& at, const engine::BoxCollider* collider,
                               engine::Transform* parent) {
    if (!explosive) return;
    engine::Object* explosion = engine::Instantiate(explosive);
    if (!explosion) return;
    glm::vec3 position = at.Position();
    if (collider) {
        // The blast sits 0.4 of the collider's length behind the object's position and at three
        // quarters of its top height: for a length of 4 and a top of 1.6, that is 1.6 back and 1.2
        // up.
        const engine::Bounds bounds = collider->WorldBounds();
        position.x -= 0.4f * bounds.Size().x;
        position.y = 0.75f * bounds.Max().y;
    }
    explosion->GetTransform().SetPosition(position);
    if (parent) explosion->GetTransform().SetParent(parent, true);
}

void PlayerCarControl::CarCrash(TrafficCar& car) {
    if (!isMoving) return;
    GameController* race = Race();
    if (race) race->crashes += 1;
    ShowHornButton(false);
    // The life being lost still counts here, so a car with 2 lives restarts after one crash and
    // the next crash ends the race.
    if (LivesEndTheRace() && Life_amount < 2) {
        if (overTakingCar.Get() == &car) overTakingCar.Reset();
        // From the next frame on, Update stops driving, and OnCollisionEnter turns further
        // contacts away.
        if (race) race->gameOver = true;
        if (SoundManager* sound = Sound()) sound->StopHornSound();
        Global::AddToScore(Keys::deadCount, 1);
        Explode(GetTransform(), BodyCollider(), nullptr);
        Explode(car.GetTransform(), car.carCollider.Get(), &car.GetTransform());
        car.BlackOut();
        car.Jump(3.0f);
        if (deathAnimation) deathAnimation->Play();
        if (CarCamera* camera = RaceCamera()) {
            // The camera's side comes from the turn at the moment of impact, so this has to stay
            // ahead of the reset to zero below.
            camera->Crash(turnValue <= 0.0f);
            // One shake component per camera, reused by every final crash.
            Shake::On(camera->GetObject()).StartShake(0.013f, 0.0f, 0.0f, false);
            camera->speed = 30.0f;
        }
        if (GameInterface* display = GameInterface::instance) display->Invoke("OpenReviveWindow", 1.0f);
        turnValue = 0.0f;
        currentSpeed = 0.0f;
        return;
    }
    if (!Global::isStoryMode) LifeAmount(Life_amount - 1);
    if (deathAnimation) deathAnimation->Play();
    if (CarCamera* camera = RaceCamera()) camera->Crash(turnValue <= 0.0f);
    CarCollision(car);
    if (Global::isStoryMode) StageController::Current().OnCrash(false);
}

void PlayerCarControl::CarCollision(TrafficCar& car) {
    if (overTakingCar.Get() == &car) overTakingCar.Reset();
    // The car stands where it hit until it restarts. Its speed stays as it was: traffic goes on spawning for
    // the speed the car will drive at again.
    isMoving = false;
    Invoke("RestartCar", kRestartDelaySeconds);
    car.RemoveCar(true);
    if (EngineSoundController* sound = EngineSound()) sound->StopEngine();
}

void PlayerCarControl::RestartCar() {
    engine::Transform& transform = GetTransform();
    // Keeps the distance driven along x and puts the car back at z = 0.
    transform.SetPosition({transform.Position().x, 0.0f, 0.0f});
    gearIndex = 0;
    currentAccelerationTime = 0.0f;
    currentSpeed = gears.empty() ? 0.0f : gears.front().minVel;
    blinkCount = 0;
    StartBlinking();
    isMoving = true;
    if (carCollider) carCollider->SetEnabled(true);
    if (GameController* race = Race()) race->carResetting = false;
    if (EngineSoundController* sound = EngineSound()) sound->StartEngine(kIdleRPM);
    if (SoundManager* sound = Sound()) sound->PlayHornSound();
    // Without this, SetTurnValue would go on refusing one steering direction, and Drive would keep
    // braking, for a barrier the car has left.
    barierCollision = BarierCollision::none;
    if (CarCamera* camera = RaceCamera()) {
        camera->StopAnimation();
        camera->StartCamera();
    }
    BayController::s_InBay = false;
}

// Starts with `show` true because Blink flips it first, so the car vanishes at once. Setting the
// count to zero gives a blinking that is started again its full length.
void PlayerCarControl::StartBlinking() {
    if (CarCamera* camera = RaceCamera()) camera->SetEnabled(true);
    show = true;
    blinkCount = 0;
    ShowHornButton(true);
    Blink();
}

// Calls itself again through Invoke: steps 1 to 7 hide and show the car in turn, beginning and
// ending hidden, and the eighth call makes it solid and visible again. The blinking switches the
// headlights on even by day, so the last call sets them by the time of day.
void PlayerCarControl::Blink() {
    show = !show;
    blinkCount += 1;
    if (blinkCount <= kBlinkSteps) {
        SetActive(carBody, show);
        SetActive(lightsFront, show);
        // Traffic passes through the blinking car.
        if (carCollider) carCollider->SetTrigger(true);
        Invoke("Blink", kBlinkSeconds);
    } else {
        if (carCollider) carCollider->SetTrigger(false);
        SetActive(carBody, true);
        SetActive(lightsBack, false);
        SetActive(stopLights, false);
        ShowHeadlightsForTimeOfDay();
    }
    SetActive(smoke, false);
    SetActive(leftSparcles, false);
    SetActive(rightSparcles, false);
}

void PlayerCarControl::StartCar() {
    GetObject().SetActive(true);
}

void PlayerCarControl::ResetTime() {
    engine::Time::SetScale(1.0f);
}

// The left edge has the higher z. A first contact puts the car on the edge and plays the sound
// once; later frames stay in the `left` or `right` state until the car is far enough inside. That
// margin keeps a car that trembles at the edge from starting a new contact each frame.
void PlayerCarControl::BarrierCrash() {
    const GameController* race = Race();
    if (!race || race->tracks.empty()) return;
    const float left = race->tracks.front().GetLeft();
    const float right = race->tracks.back().GetRight();
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    const float t = engine::Time::DeltaTime();
    switch (barierCollision) {
        case BarierCollision::none:
            if (position.z >= left) {
                position.z = left;
                barierCollision = BarierCollision::left;
            } else if (position.z <= right) {
                position.z = right;
                barierCollision = BarierCollision::right;
            } else {
                return;
            }
            transform.SetPosition(position);
            if (SoundManager* sound = Sound()) sound->PlayCollisionSound();
            // Drive starts the acceleration again once the car is free, from the curve point of
            // its reduced speed.
            accelerating = false;
            return;
        case BarierCollision::left:
            // The active object marks a burst still under way, so a new one starts only after the
            // last has ended.
            if (leftSparcles && !leftSparcles->ActiveSelf()) StartRoutine(ActiveSparcles(leftSparcles));
            if (position.z < left - kBarrierRelease) {
                barierCollision = BarierCollision::none;
            } else if (turnValue <= 0.0f) {
                position.z = left;
                transform.SetPosition(position);
                turnValue += _rotationMultiplier * t;
                FaceHeading();
            }
            return;
        case BarierCollision::right:
            if (rightSparcles && !rightSparcles->ActiveSelf()) StartRoutine(ActiveSparcles(rightSparcles));
            if (position.z > right + kBarrierRelease) {
                barierCollision = BarierCollision::none;
            } else if (turnValue >= 0.0f) {
                position.z = right;
                transform.SetPosition(position);
                turnValue -= _rotationMultiplier * t;
                FaceHeading();
            }
            return;
    }
}

// Takes the reference by value, because the routine outlives the call that started it and needs
// its own copy. SetActive tests it each time, so an object that has gone by the end is passed
// over.
engine::Routine PlayerCarControl::ActiveSparcles(engine::Ref<engine::Object> sparcles) {
    SetActive(sparcles, true);
    float elapsed = 0.0f;
    engine::WaitFrame frame;
    while (elapsed < kSparkSeconds) {
        co_await frame;
        elapsed += engine::Time::DeltaTime();
    }
    SetActive(sparcles, false);
}
