#pragma once
// Tilt steering: reads the phone's tilt from the gyroscope's gravity, or from the low-pass-filtered
// accelerometer when there is no gyroscope or it proves dead, as a steering value -1..1. One per race scene,
// created on first use; the player's car copies currentInput every frame.
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Gyroscope.h"

class GyroControl : public engine::Component {
public:
    static inline engine::Ref<GyroControl> instance;
    // The scene's tilt reader, created at the scene root (and started) when there is none.
    static GyroControl* Instance();

    engine::Gyroscope gyro;
    bool deviceHasGyro = false;
    bool deviceHasAccel = false;
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 0.1f;
    float lowPassFilterFactor = 1.0f;
    glm::vec3 filteredAccelValue{0.0f};
    bool logState = true;
    // The tilt steering value, -1..1.
    float currentInput = 0.0f;
    // The last unfiltered x reading.
    float rawX = 0.0f;
    // The reading that steers fully.
    float xLimit = 0.45f;

    // Finds the sensors and switches the gyroscope on; with neither sensor the routines never run.
    void Init();
    // (Re)starts the reading routine of the sensor found.
    void StartGyro();
    void StartGyro(std::string_view routineName);
    void StopGyro();

    engine::Routine GetGyroState();
    engine::Routine GetAccelState();

    const engine::MethodTable& Methods() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float Steering(float x) const;
};
