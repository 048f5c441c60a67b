/*
 * Turns tilt readings into currentInput. Instance() creates the component, then Init() picks a
 * sensor and StartGyro() starts the matching routine, which writes rawX and currentInput once per
 * frame. Init() has to come first, because StartGyro() chooses by the two device flags it sets.
 * When the gyroscope routine finds its sensor dead and there is an accelerometer, it starts the
 * accelerometer routine and ends.
 */
#include "game/race/input/GyroControl.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/frame/CreationHelper.h"

namespace {

// Readings that repeat the first one exactly (or are zero) this many times mark the gyroscope as dead.
constexpr int kDeadReadings = 5;

}  // namespace

GyroControl* GyroControl::Instance() {
    if (!instance) {
        GyroControl* created = CreationHelper::SpawnScriptInstance<GyroControl>(nullptr);
        // Inside a batch of creations its own creation callback runs later.
        instance = created;
        created->Init();
        created->StartGyro();
    }
    return instance.Get();
}

const engine::MethodTable& GyroControl::Methods() const {
    static const auto table = engine::MethodTable::Of<GyroControl>(
        {{"GetGyroState", &GyroControl::GetGyroState}, {"GetAccelState", &GyroControl::GetAccelState}});
    return table;
}

void GyroControl::Awake() {
    instance = this;
}

void GyroControl::OnDestroy() {
    if (instance == this) instance.Reset();
}

void GyroControl::Init() {
    deviceHasGyro = engine::Input::GyroscopeAvailable();
    if (deviceHasGyro) {
        gyro.SetUpdateIntervalSeconds(1.0f / 60.0f);
        gyro.SetEnabled(true);
    } else {
        deviceHasAccel = engine::Input::AccelerometerAvailable();
        if (!deviceHasAccel) return;
    }
    // With the default values (1/60) / 0.1 gives about 0.167, so each accelerometer frame closes a
    // sixth of the gap to the new reading.
    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
}

void GyroControl::StartGyro() {
    if (deviceHasGyro) {
        StartGyro("GetGyroState");
    } else if (deviceHasAccel) {
        StartGyro("GetAccelState");
    }
}

void GyroControl::StartGyro(std::string_view routineName) {
    // Stopping first keeps a restart from leaving two copies of the routine writing the same
    // fields.
    StopRoutine(routineName);
    StartRoutine(routineName);
}

void GyroControl::StopGyro() {
    StopAllRoutines();
    gyro.SetEnabled(false);
}

// With the default limit 0.45 a reading of 0.225 gives 0.5, and 0.9 is cut to 0.45 and gives 1.
// xLimit must be above zero, since it divides.
float GyroControl::Steering(float x) const {
    return std::clamp(x, -xLimit, xLimit) / xLimit;
}

engine::Routine GyroControl::GetGyroState() {
    gyro.SetEnabled(true);
    int counter = kDeadReadings;
    engine::WaitFrame frame;
    co_await frame;
    const glm::vec3 initial = gyro.Gravity();
    while (true) {
        const glm::vec3 g = gyro.Gravity();
        if (g == glm::vec3(0.0f) || g == initial) {
            counter -= 1;
            // Without an accelerometer the loop goes on reading the gyroscope and the counter runs
            // below zero, so the switch is not tried again.
            if (counter == 0) {
                deviceHasGyro = false;
                deviceHasAccel = engine::Input::AccelerometerAvailable();
                if (deviceHasAccel) {
                    lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
                    StartGyro("GetAccelState");
                    co_return;
                }
            }
        }
        rawX = g.x;
        currentInput = Steering(g.x);
        co_await frame;
    }
}

engine::Routine GyroControl::GetAccelState() {
    // Starting from the present reading spares the filter a climb from zero.
    float filtered = engine::Input::Acceleration().x;
    engine::WaitFrame frame;
    co_await frame;
    while (true) {
        const float x = engine::Input::Acceleration().x;
        rawX = x;
        filtered += (x - filtered) * lowPassFilterFactor;
        currentInput = Steering(filtered);
        co_await frame;
    }
}
