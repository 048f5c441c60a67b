#pragma once
// The steering and throttle choice that both settings panes edit: read when a pane opens, cycled by its
// buttons, written back only when the pane closes with something changed.
#include <array>
#include <string>

struct ControlChoice {
    // Stored "steering" 0, 1, 2 and "acceleration" 0, 1 by name; the names end the labels' text ids.
    static constexpr std::array<const char*, 3> steeringMode{"tilt", "buttons", "swipe"};
    static constexpr std::array<const char*, 2> accelerationMode{"auto", "manual"};

    int startSteering = -1;
    int currentSteering = -1;
    int startAcceleration = -1;
    int currentAcceleration = -1;

    // Reads the stored pair as the pane's start values.
    void Load();
    void ToggleSteering() { currentSteering = (currentSteering + 1) % 3; }
    void ToggleAcceleration() { currentAcceleration = (currentAcceleration + 1) % 2; }
    bool Changed() const {
        return currentSteering != startSteering || currentAcceleration != startAcceleration;
    }
    // Stores the pair when it changed; says whether it did.
    bool Save() const;

    std::string SteeringTextId() const;
    std::string AccelerationTextId() const;
};
